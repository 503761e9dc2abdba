#pragma once
#include "engine/core/Engine.h"
#include "engine/platform/HostMessages.h"

namespace engine {

// Hands the host's queued messages to the game at the start of every frame, on the main thread, before
// input and Update see the frame.
class HostMessageDelivery : public EngineSystem {
 public:
  explicit HostMessageDelivery(HostMessages& messages = HostMessages::Shared()) : messages_(messages) {}
  void FrameStart() override { messages_.DeliverPending(); }

 private:
  HostMessages& messages_;
};

}  // namespace engine
