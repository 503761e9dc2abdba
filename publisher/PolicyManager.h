#pragma once
#include "publisher/HostConfiguredWidget.h"

// The privacy-policy button: the host may hide it ("setPolicy" with "-1"); a press opens the host's page.
class PolicyManager : public HostConfiguredWidget {
 public:
  PolicyManager() : HostConfiguredWidget("SetPolicy", "setPolicy", "1") {}
  bool FirstEnable = true;  // kept for the layout files; nothing reads it

  void OnPressed();

 protected:
  void Awake() override;
};
