#pragma once
#include <array>
#include <string>

// Kinds of advertisement placement a widget can be listed under; the value is the list's index.
enum class ADType {
  OV都弹广告按钮 = 0,
  OPPO广告的按钮 = 1,
  VIVO广告的按钮 = 2,
  测试原生的按钮 = 3,
  测试插屏的按钮 = 4,
  游戏操作的按钮 = 5,
  激励广告的按钮 = 6,
  不接广告的按钮 = 7,
  更新列表的按钮 = 8,
};

constexpr int kADTypeCount = 9;

// The member names, by value (the lists are authored under these names).
inline const std::array<std::string, kADTypeCount>& ADTypeNames() {
  static const std::array<std::string, kADTypeCount> names = {
      "OV都弹广告按钮", "OPPO广告的按钮", "VIVO广告的按钮", "测试原生的按钮", "测试插屏的按钮",
      "游戏操作的按钮", "激励广告的按钮", "不接广告的按钮", "更新列表的按钮",
  };
  return names;
}

inline std::string ToString(ADType type) { return ADTypeNames()[static_cast<size_t>(type)]; }
