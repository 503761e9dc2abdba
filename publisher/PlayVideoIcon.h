#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// A badge shown beside buttons that pay after a rewarded video; the game shows or hides every badge at once.
class PlayVideoIcon : public engine::Component {
 public:
  static inline engine::Event<bool> ShowPlayerVideoIcon;
  static void ShowVideoIcon(bool type) { ShowPlayerVideoIcon.Invoke(type); }

  engine::Ref<engine::GameObject> _chi;  // the badge; the first child when not set

  void SetBadgeShown(bool shown);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};
