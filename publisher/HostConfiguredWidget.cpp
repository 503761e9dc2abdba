/*
 * Runs the exchange with the host while a widget is active: register, ask, route the answer,
 * unregister.
 */
#include "publisher/HostConfiguredWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "publisher/ZevADManager.h"

void HostConfiguredWidget::OnEnable() {
  registration_ = engine::HostMessages::Shared().Register(gameObject()->name(), callbackMethod_,
                                                          [this](const std::string& value) { OnHostMessage(value); });
  // Comes after the registration, so an answer given during the call still finds its listener.
  AskHost();
}

void HostConfiguredWidget::OnDisable() { registration_.Reset(); }

void HostConfiguredWidget::AskHost() {
  ZevADManager::ShowAD(setMethod_, gameObject()->name(), callbackMethod_, TestValue);
}

void HostConfiguredWidget::OnHostMessage(const std::string& value) {
  if (value == "-1") {
    engine::Log::Info("隐藏" + gameObject()->name());
    // Deactivating also ends the registration through OnDisable, so no further answer is heard
    // until the next activation.
    gameObject()->SetActive(false);
    return;
  }
  OnHostValue(value);
}
