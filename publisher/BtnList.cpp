/*
 * Keeps a vector of names free of duplicates by scanning it before each addition.
 */
#include "publisher/BtnList.h"

#include <algorithm>

bool BtnList::Contains(const std::string& btn_name) const {
  return std::find(按钮列表.begin(), 按钮列表.end(), btn_name) != 按钮列表.end();
}

void BtnList::Add(const std::string& btn_name) {
  if (!Contains(btn_name)) 按钮列表.push_back(btn_name);
}

void BtnList::Remove(const std::string& btn_name) {
  // Takes out every copy that equals the name; an absent name changes nothing.
  按钮列表.erase(std::remove(按钮列表.begin(), 按钮列表.end(), btn_name), 按钮列表.end());
}
