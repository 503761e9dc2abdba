#include "publisher/ZevRewardManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "publisher/Zev_KuoZhan.h"

ZevRewardManager* ZevRewardManager::EnsureInstance() {
  if (instance_) return instance_.Get();
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  auto* manager = object->AddComponent<ZevRewardManager>();
  Zev_KuoZhan::Zero(object->transform());
  engine::Log::Info("激励管理器已就绪");
  return manager;
}

void ZevRewardManager::Awake() {
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  // Only this object and method are open to the host; its name is fixed so the host can address it.
  registration_ = engine::HostMessages::Shared().Register(kObjectName, "RewardCallBack",
                                                          [this](const std::string& value) { RewardCallBack(value); });
}

void ZevRewardManager::OnDestroy() {
  registration_.Reset();
  if (instance_ == this) instance_.Reset();
}

void ZevRewardManager::RewardCallBack(const std::string&) {
  // Taken out before it runs, so a reward that asks for another video keeps the new request pending.
  std::function<void()> reward = std::move(rewardAction);
  rewardAction = nullptr;
  if (reward) reward();
}
