#pragma once
#include <string>
#include <vector>

#include "publisher/ADType.h"

// One placement's list of widget names (object names, matched exactly).
class BtnList {
 public:
  explicit BtnList(ADType type = ADType::OV都弹广告按钮) : name(ToString(type)), m_adType(type) {}

  bool Contains(const std::string& btn_name) const;
  // Adds the name once; a name already listed is left alone.
  void Add(const std::string& btn_name);
  void Remove(const std::string& btn_name);
  ADType adType() const { return m_adType; }

  std::string name;
  ADType m_adType;
  std::vector<std::string> 按钮列表;
};
