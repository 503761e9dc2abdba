/*
 * Opens this app's own store page when the button on the same object is pressed.
 */
#include "menu/RateApp.h"

#include "engine/platform/AppIdentity.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "shared/LinkConfig.h"

namespace Quorvane::Utils {

// Static, so CrossPromoRef can build the page of another app with it.
std::string RateApp::StorePage(const std::string& bundle) {
  return LinkConfig::Shared().androidStorePagePrefix + engine::Url::EncodeQueryValue(bundle);
}

void RateApp::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &RateApp::Rate);
}

void RateApp::Rate() { engine::Url::Open(StorePage(engine::AppIdentity::Identifier())); }

}  // namespace Quorvane::Utils
