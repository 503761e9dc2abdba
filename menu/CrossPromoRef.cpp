/*
 * Sends a button press to the store page of the app named by playMarketBundle, with the address
 * built by RateApp.
 */
#include "menu/CrossPromoRef.h"

#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "menu/RateApp.h"

namespace Quorvane::Utils {

void CrossPromoRef::Awake() {
  if (button) button->onClick.AddListener(this, &CrossPromoRef::OpenStorePage);
}

void CrossPromoRef::OpenStorePage() { engine::Url::Open(RateApp::StorePage(playMarketBundle)); }

}  // namespace Quorvane::Utils
