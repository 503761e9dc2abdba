#pragma once
#include <string>

// The Huawei placements: each logs its host method's name and calls it; a missing method is silent.
class HuaWeiADManager {
 public:
  static void ShowOnPlay() { Show("ShowOnPlay"); }
  static void ShowOnSetting() { Show("ShowOnSetting"); }
  static void ShowPause() { Show("ShowPause"); }
  static void ShowButton() { Show("ShowButton"); }
  static void ShowButton1() { Show("ShowButton1"); }
  static void ShowButton2() { Show("ShowButton2"); }
  static void ShowButton3() { Show("ShowButton3"); }
  static void ShowButton4() { Show("ShowButton4"); }

 private:
  static void Show(const std::string& method);
};
