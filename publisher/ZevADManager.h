#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ADList;

// The game's only road to the host's advertisements: one static operation per host method. A host that
// lacks a method is logged ("接口：…没有实现") and the game goes on.
class ZevADManager : public engine::Component {
 public:
  static ZevADManager* _instance() { return instance_.Get(); }
  // The button lists, loaded from "btnManager" when the first manager wakes.
  static ADList* _ADList();

  static void ShowOPPO();
  static void ShowVIVO();
  static void ShowOV();
  // Counts calls under `Key` in the preferences; every (clickNum + 1)-th call shows OPPO and VIVO.
  static void ShowOV(const std::string& Key, int clickNum);
  static void ShowADOnPlay();
  static void ShowADOnAnyWhere();
  static void ShowADOnFinish();
  static void ShowADOnStart();
  static void ShowADOnSetting();
  static void ShowADOnPause();
  static void ShowADOnBack();
  static void Show233();
  static void ShowSanXing();
  static void ShellExit();
  static void ShowTestNative();
  static void ShowTestTable();

  // Asks for a rewarded video; `reward` runs once when the host reports it watched. A newer request
  // replaces a reward still pending.
  static void SetShowVideo(std::function<void()> reward);
  static void ShowVideoAD(const std::string& objectName, const std::string& Method, const std::string& Value);

  // The generic host call, logged when the host lacks the method. Returns whether the host took it.
  static bool ShowAD(const std::string& ADName);
  static bool ShowAD(const std::string& ADName, const std::string& a);
  static bool ShowAD(const std::string& ADName, const std::string& a, const std::string& b);
  static bool ShowAD(const std::string& ADName, const std::string& a, const std::string& b, const std::string& c);

  // A host call whose failure is ignored without a log line (pause panel, ClickAD).
  static bool CallSilently(const std::string& method);

  // "接口：" + method + parameter list + "没有实现".
  static std::string MissingLine(const std::string& method, const std::string& parameterList);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<ZevADManager> instance_;
};
