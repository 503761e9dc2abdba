#pragma once
#include <string>

#include "engine/core/Object.h"
#include "publisher/PopOutPanel.h"

namespace engine {
class Text;
}

// A pop-out panel with a toggle button whose text shows which way the next press goes.
class PopOutController : public PopOutPanel {
 public:
  engine::Ref<engine::Text> Btn_text;
  std::string _openStr = ">";
  std::string _closeStr = "<";

  void OpenPanel();
  void ClosePanel();
  void ChangePanelState();

 protected:
  void Start() override;
  void Opened() override;
  void Closed() override;
};
