#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Quorvane::Utilites {

// Share buttons: the makers' Twitter page, and Facebook's and VK's share pages for this application's
// store page. Every parameter value is percent-encoded, so a title holding "&" or "#" cannot break the
// address.
class ShareRefs : public engine::Component {
 public:
  std::string ios_identifier;
  std::string title;
  std::string description;
  engine::Ref<engine::Button> facebookButton;
  engine::Ref<engine::Button> vkButton;
  engine::Ref<engine::Button> twitterButton;
  std::string bundle;
  std::string privacyButtonURL;

  // The app-store page prefixes (configuration; the app's identifier follows).
  static std::string IOS_URL_CONSTANT_PART();
  static std::string ANDROID_URL_CONSTANT_PART();

  std::string StorePage() const;
  std::string FacebookShareUrl() const;
  std::string VkShareUrl() const;

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Utilites
