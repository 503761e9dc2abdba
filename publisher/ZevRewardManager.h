#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/HostMessages.h"

// Receives the host's "RewardCallBack" for a watched rewarded video and pays the pending reward once.
// Lives on the object "Zev_RewardManager", kept across scenes; a second one destroys its own object.
class ZevRewardManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Zev_RewardManager";

  static ZevRewardManager* instance() { return instance_.Get(); }
  // The reward to run when the host reports a finished video; empty when none is pending.
  static inline std::function<void()> rewardAction;

  // Creates the manager's object when there is none, and returns it.
  static ZevRewardManager* EnsureInstance();

  // The host's message: runs the pending reward, then forgets it.
  void RewardCallBack(const std::string& value);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<ZevRewardManager> instance_;
  engine::HostMessages::Registration registration_;
};
