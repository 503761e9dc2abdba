#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "publisher/HostConfiguredWidget.h"

// The customer-service mail label: the host names the mailbox ("setEmail"), or hides the label with "-1".
class EmailManager : public HostConfiguredWidget {
 public:
  EmailManager() : HostConfiguredWidget("SetEmail", "setEmail", "1234567890") {}

  engine::Ref<engine::Text> EmailNum;

  // "客服邮箱：" + mailbox + the mail domain of the configuration.
  static std::string LabelFor(const std::string& mailbox);
  void setEmail(const std::string& value);

 protected:
  void OnEnable() override;
  void AskHost() override;
  void OnHostValue(const std::string& value) override { setEmail(value); }
};
