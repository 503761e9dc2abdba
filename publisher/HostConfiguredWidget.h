#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/HostMessages.h"

// A widget the host configures: on every activation it offers the host its object's name, its callback
// method and TestValue, and listens for that callback while active. A "-1" answer hides the object
// (logged as "隐藏" + name) until it is activated again, when the host is asked anew.
class HostConfiguredWidget : public engine::Component {
 public:
  std::string TestValue;

 protected:
  HostConfiguredWidget(std::string setMethod, std::string callbackMethod, std::string testValue)
      : TestValue(std::move(testValue)), setMethod_(std::move(setMethod)), callbackMethod_(std::move(callbackMethod)) {}

  void OnEnable() override;
  void OnDisable() override;
  // Sends the Set… call; each widget logs its own way.
  virtual void AskHost();
  // The host's answer other than "-1".
  virtual void OnHostValue(const std::string& value) {}

  const std::string& setMethod() const { return setMethod_; }
  const std::string& callbackMethod() const { return callbackMethod_; }

 private:
  void OnHostMessage(const std::string& value);

  std::string setMethod_, callbackMethod_;
  engine::HostMessages::Registration registration_;
};
