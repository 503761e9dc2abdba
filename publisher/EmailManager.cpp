/*
 * Fills a mail label from a mailbox name supplied by the host. Enabling makes the button
 * unpressable and hands over to the base class, which registers the callback and calls AskHost;
 * the answer comes back through setEmail.
 */
#include "publisher/EmailManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidHost.h"
#include "engine/ui/Button.h"
#include "publisher/ZevADManager.h"
#include "shared/LinkConfig.h"

std::string EmailManager::LabelFor(const std::string& mailbox) {
  return "客服邮箱：" + mailbox + Quorvane::Utils::LinkConfig::Shared().customerServiceMailDomain;
}

void EmailManager::OnEnable() {
  // The label is text to read, not to press.
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
  HostConfiguredWidget::OnEnable();
}

void EmailManager::AskHost() {
  // Its failure line names no arguments, unlike the other Set… calls.
  try {
    engine::AndroidHost::Current().Call(setMethod(), gameObject()->name(), callbackMethod(), TestValue);
  } catch (const engine::HostMethodMissing&) {
    // Only a missing host method is handled here; any other exception passes on through OnEnable.
    engine::Log::Info(ZevADManager::MissingLine(setMethod(), "()"));
  }
}

void EmailManager::setEmail(const std::string& value) {
  // The base already handles "-1" in host messages, so this branch serves direct callers of the
  // public method.
  if (value == "-1") {
    engine::Log::Info("隐藏" + gameObject()->name());
    gameObject()->SetActive(false);
    return;
  }
  if (EmailNum) EmailNum->SetText(LabelFor(value));
}
