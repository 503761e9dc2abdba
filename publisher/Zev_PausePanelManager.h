#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The health notice and the pause panel that follows it. With 定时提示 on, the notice comes 1.5 x TipDelay
// seconds of game time after start and then every TipDelay seconds, never in a race or a running countdown
// (one that comes due then waits for its end); the content's start-up scene sets both; closing it shows the pause panel
// (and asks the host for its OPPO and VIVO advertisements), closing that resumes the game. A notice can carry a
// callback to an object, delivered after the pause panel closes; while one is pending the periodic notice is
// skipped. One instance; kept across scenes when 跨场景展示.
// A text that may be a localization key: a key follows the player's language, any other text shows as it is.
void ShowTextOrKey(engine::Text& text, const std::string& textOrKey);

class Zev_PausePanelManager : public engine::Component {
 public:
  static Zev_PausePanelManager* instance() { return instance_.Get(); }
  static constexpr const char* kObjectName = "Zev_PausePanelManager";
  static constexpr int kSortingOrder = 32767;

  // The notice's text: a localization key (or a text shown as it is when no table has it).
  std::string 健康提示 = kHealthNoticeLocalizationKey;
  static constexpr const char* kHealthNoticeLocalizationKey = "ShellHealthNotice";
  std::vector<engine::Sprite> 宣传图;
  bool 定时提示 = false;
  int TipDelay = 30;
  bool 跨场景展示 = true;
  engine::Ref<engine::GameObject> TipPanel;
  engine::Ref<engine::Text> TipPanelText;
  engine::Ref<engine::GameObject> PausePanel;

  static inline engine::Ref<engine::GameObject> CallBackObject;
  static inline std::string CallBackObjectName;  // set while a callback is pending
  static inline std::string MethodName;
  static inline std::string CallBackValue;
  static inline const std::string Zev_TYPE = "_XMZev";
  float m_TimeScale = 1;
  int noticesShown = 0;        // notices shown since start, for the state dump
  float firstNoticeTime = -1;  // game time of the first, -1 before it

  void ShowTip();
  void ShowTip(const std::string& info);
  void ShowTip(const std::string& info, int Delay);
  void ShowTip(engine::GameObject* _target, const std::string& _method, const std::string& _value,
               const std::string& info);
  void CallBack();
  static void ShowAD(const std::string& ADName);
  static void ShowOV();
  std::optional<engine::Sprite> RandomImage() const;

  static bool CallbackPending() { return !CallBackObjectName.empty(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void NoticeClosed();
  void PauseClosed();
  void ShowTipPanel(const std::string& info);
  engine::Routine ShowTipAfter(float seconds);
  engine::Routine CallBackAfter(float seconds);
  engine::Routine TipBtnDelay(int DelayTime, engine::Button* btn);
  engine::Button* TipButton() const;
  engine::Button* PauseButton() const;

  static inline engine::Ref<Zev_PausePanelManager> instance_;
};
