/*
 * Sends named calls to the Android host and turns a missing method into a return value. The named
 * operations go through a ShowAD overload, which logs a failed call, while CallSilently goes
 * straight to TryCall and logs nothing. A rewarded video takes a longer path: SetShowVideo parks
 * the reward in ZevRewardManager and gives the host the object and method to call back.
 */
#include "publisher/ZevADManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/Preferences.h"
#include "publisher/ADList.h"
#include "publisher/ZevRewardManager.h"

namespace {

// Calls the host; false when it lacks the method.
template <class... A>
bool TryCall(const std::string& method, const A&... args) {
  // Only a missing method is caught here; any other exception passes on to the caller.
  try {
    engine::AndroidHost::Current().Call(method, args...);
    return true;
  } catch (const engine::HostMethodMissing&) {
    return false;
  }
}

}  // namespace

ADList* ZevADManager::_ADList() { return ADList::Resource("btnManager"); }

void ZevADManager::Awake() {
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // Called for its loading effect; the returned list is not needed here.
  _ADList();
}

void ZevADManager::OnDestroy() {
  if (instance_ == this) instance_.Reset();
}

// The parameter list comes with its brackets, so arguments a and b arrive as "(a,b)" and a call
// without arguments as "()".
std::string ZevADManager::MissingLine(const std::string& method, const std::string& parameterList) {
  return "接口：" + method + parameterList + "没有实现";
}

bool ZevADManager::ShowAD(const std::string& ADName) {
  if (TryCall(ADName)) return true;
  engine::Log::Info(MissingLine(ADName, "()"));
  return false;
}

bool ZevADManager::ShowAD(const std::string& ADName, const std::string& a) {
  if (TryCall(ADName, a)) return true;
  engine::Log::Info(MissingLine(ADName, "(" + a + ")"));
  return false;
}

bool ZevADManager::ShowAD(const std::string& ADName, const std::string& a, const std::string& b) {
  if (TryCall(ADName, a, b)) return true;
  engine::Log::Info(MissingLine(ADName, "(" + a + "," + b + ")"));
  return false;
}

bool ZevADManager::ShowAD(const std::string& ADName, const std::string& a, const std::string& b, const std::string& c) {
  if (TryCall(ADName, a, b, c)) return true;
  engine::Log::Info(MissingLine(ADName, "(" + a + "," + b + "," + c + ")"));
  return false;
}

bool ZevADManager::CallSilently(const std::string& method) { return TryCall(method); }

void ZevADManager::ShowOPPO() { ShowAD("ShowOPPO"); }
void ZevADManager::ShowVIVO() { ShowAD("ShowVIVO"); }

void ZevADManager::ShowOV() {
  ShowOPPO();
  ShowVIVO();
}

void ZevADManager::ShowOV(const std::string& Key, int clickNum) {
  engine::Preferences& prefs = engine::Preferences::Shared();
  int count = prefs.GetInt(Key, 0) + 1;
  prefs.SetInt(Key, count);
  // With clickNum 2 the stored count goes 1, 2, then 3 exceeds 2, so the third call resets it to 0
  // and shows both. A clickNum of 0 or less shows them on every call.
  if (count > clickNum) {
    prefs.SetInt(Key, 0);
    ShowOV();
  }
}

void ZevADManager::ShowADOnPlay() { ShowAD("ShowADOnPlay"); }
void ZevADManager::ShowADOnAnyWhere() { ShowAD("ShowADOnAnyWhere"); }
void ZevADManager::ShowADOnFinish() { ShowAD("ShowADOnFinish"); }
void ZevADManager::ShowADOnStart() { ShowAD("ShowADOnStart"); }
void ZevADManager::ShowADOnSetting() { ShowAD("ShowADOnSetting"); }
void ZevADManager::ShowADOnPause() { ShowAD("ShowADOnPause"); }
void ZevADManager::ShowADOnBack() { ShowAD("ShowADOnBack"); }
void ZevADManager::Show233() { ShowAD("Show233"); }
void ZevADManager::ShowSanXing() { ShowAD("ShowSanXing"); }
void ZevADManager::ShellExit() { ShowAD("ShellExit"); }
void ZevADManager::ShowTestNative() { ShowAD("ShowTestNative"); }
// The host's name for this one differs from the method's own.
void ZevADManager::ShowTestTable() { ShowAD("ShowTestChaPing"); }

void ZevADManager::SetShowVideo(std::function<void()> reward) {
  // The reward is stored before the host is called, so a callback finds it however soon it comes.
  // The field is static, so it can be set before a manager exists.
  ZevRewardManager::rewardAction = std::move(reward);
  ZevRewardManager* manager = ZevRewardManager::EnsureInstance();
  // Object and method must match the pair ZevRewardManager registers in Awake.
  ShowVideoAD(manager->gameObject()->name(), "RewardCallBack", "");
}

void ZevADManager::ShowVideoAD(const std::string& objectName, const std::string& Method, const std::string& Value) {
  ShowAD("ShowVideo", objectName, Method, Value);
}
