#pragma once
#include "publisher/HostConfiguredWidget.h"

// The more-games button: the host may hide it ("setMoreGame" with "-1"); a press opens the host's page.
class MoreGameManager : public HostConfiguredWidget {
 public:
  MoreGameManager() : HostConfiguredWidget("SetMoreGame", "setMoreGame", "1") {}
  bool FirstEnable = true;  // kept for the layout files; nothing reads it

  void OnPressed();

 protected:
  void Awake() override;
};
