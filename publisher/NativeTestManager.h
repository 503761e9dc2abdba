#pragma once
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "publisher/PopOutPanel.h"

namespace engine {
class Text;
}

// The developer's message panel (the "ZevTestCanvas" template): it pops out with a text and back.
// One instance, kept across scenes, made on first use.
class NativeTestManager : public PopOutPanel {
 public:
  static constexpr const char* kTemplateName = "ZevTestCanvas";

  static NativeTestManager* instance() { return instance_.Get(); }
  // Makes the panel if needed and opens it with `info`, or its default text when there is none.
  static void ShowTestNative(const std::optional<std::string>& info = std::nullopt);
  // Registers the "ZevTestCanvas" template (the start-up scene does this once).
  static void RegisterTemplate();

  engine::Ref<engine::Text> _infoText;
  std::string _defaultInfo;

  void OpenPanel(const std::string& info);
  void OpenPanel() { OpenPanel(_defaultInfo); }
  void ClosePanel();
  void ChangePanelState();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<NativeTestManager> instance_;
};
