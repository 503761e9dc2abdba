/*
 * Connects a button press to a host call, and listens for the host's reply under a fixed object
 * name from Awake until OnDestroy.
 */
#include "publisher/CleanPackageData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "publisher/ZevADManager.h"

void CleanPackageData::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener(this, &CleanPackageData::OnLogOutPressed);
  // Registered under the constant, so the reply arrives whatever this object is called. The lambda
  // captures this, so the registration must not outlive the component.
  registration_ = engine::HostMessages::Shared().Register(
      LogOutButton_Name, "CleanPackageCallBack", [this](const std::string& value) { CleanPackageCallBack(value); });
}

void CleanPackageData::OnDestroy() { registration_.Reset(); }

void CleanPackageData::OnLogOutPressed() {
  // The hint below is logged only when CallSilently returns false.
  if (ZevADManager::CallSilently("CleanPackageData")) return;
  engine::Log::Info(
      "CleanPackageData\n如果游戏内有需要因此清理的游戏数据，请回调(\"Zev_LogOutButton\",\"CleanPackageCallBack\","
      "\"\")");
}
