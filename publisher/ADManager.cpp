/*
 * Binds eight clickable widgets to eight static placement functions. Each constructor hands its
 * base a label and a function pointer, and one shared click handler logs the label and calls the
 * pointer.
 */
#include "publisher/ADManager.h"

#include "engine/core/Log.h"
#include "publisher/HuaWeiADManager.h"

void HuaWeiPlacementWidget::OnPointerClick(engine::PointerEventData&) {
  engine::Log::Info(placementName_);
  // Called without a null test, so a subclass must pass a real function. The placement logs its
  // name again, so one press leaves two lines.
  placement_();
}

ADManager::ADManager() : HuaWeiPlacementWidget("ShowOnPlay", &HuaWeiADManager::ShowOnPlay) {}
ADManager1::ADManager1() : HuaWeiPlacementWidget("ShowOnSetting", &HuaWeiADManager::ShowOnSetting) {}
ADManager2::ADManager2() : HuaWeiPlacementWidget("ShowPause", &HuaWeiADManager::ShowPause) {}
ADManager3::ADManager3() : HuaWeiPlacementWidget("ShowButton", &HuaWeiADManager::ShowButton) {}
ADManager4::ADManager4() : HuaWeiPlacementWidget("ShowButton1", &HuaWeiADManager::ShowButton1) {}
ADManager5::ADManager5() : HuaWeiPlacementWidget("ShowButton2", &HuaWeiADManager::ShowButton2) {}
ADManager6::ADManager6() : HuaWeiPlacementWidget("ShowButton3", &HuaWeiADManager::ShowButton3) {}
ADManager7::ADManager7() : HuaWeiPlacementWidget("ShowButton4", &HuaWeiADManager::ShowButton4) {}
