/*
 * Builds share addresses from the link configuration and the app's identifier, and opens them from
 * the buttons. The addresses are put together at the press, so a title or description changed
 * later still counts.
 */
#include "menu/ShareRefs.h"

#include "engine/platform/AppIdentity.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "shared/LinkConfig.h"

namespace Quorvane::Utilites {

using engine::Url;
using Utils::LinkConfig;

std::string ShareRefs::IOS_URL_CONSTANT_PART() { return LinkConfig::Shared().iosStorePagePrefix; }
std::string ShareRefs::ANDROID_URL_CONSTANT_PART() { return LinkConfig::Shared().androidStorePagePrefix; }

void ShareRefs::Awake() {
  // StorePage needs this, so both share addresses depend on Awake having run.
  bundle = engine::AppIdentity::Identifier();
  // A value set on the component wins over the configured one.
  if (privacyButtonURL.empty()) privacyButtonURL = LinkConfig::Shared().privacyPolicy;
  if (ios_identifier.empty()) ios_identifier = LinkConfig::Shared().iosIdentifier;
  if (twitterButton) twitterButton->onClick.AddListener([] { Url::Open(LinkConfig::Shared().makersTwitterPage); });
  if (facebookButton) facebookButton->onClick.AddListener([this] { Url::Open(FacebookShareUrl()); });
  if (vkButton) vkButton->onClick.AddListener([this] { Url::Open(VkShareUrl()); });
}

std::string ShareRefs::StorePage() const { return ANDROID_URL_CONSTANT_PART() + Url::EncodeQueryValue(bundle); }

std::string ShareRefs::FacebookShareUrl() const {
  // The bundle is already encoded inside the store page; the whole page is encoded again here, so
  // its own "?" and "=" stay within the one parameter u.
  return LinkConfig::Shared().facebookSharePage + "?u=" + Url::EncodeQueryValue(StorePage());
}

std::string ShareRefs::VkShareUrl() const {
  std::string url = LinkConfig::Shared().vkSharePage + "?url=" + Url::EncodeQueryValue(StorePage());
  if (!title.empty()) url += "&title=" + Url::EncodeQueryValue(title);
  if (!description.empty()) url += "&description=" + Url::EncodeQueryValue(description);
  return url;
}

}  // namespace Quorvane::Utilites
