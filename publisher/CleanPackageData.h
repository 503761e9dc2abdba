#pragma once
#include "engine/core/Component.h"
#include "engine/platform/HostMessages.h"

// The log-off button: a press asks the host to log the account off. The host may answer with
// "CleanPackageCallBack", where a game that keeps account data would clear it; this game keeps none.
class CleanPackageData : public engine::Component {
 public:
  static constexpr const char* LogOutButton_Name = "Zev_LogOutButton";

  void OnLogOutPressed();
  void CleanPackageCallBack(const std::string& value) {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::HostMessages::Registration registration_;
};
