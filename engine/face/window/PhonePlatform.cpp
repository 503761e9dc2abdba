#include "engine/face/window/PhonePlatform.h"

#ifdef __ANDROID__
#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_system.h>

#include "engine/core/Log.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/Url.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/android/JniHost.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
};

JNIEnv* SdlEnv() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }
// SDL hands out a new local reference to the activity; JniHost releases it after the call.
jobject SdlActivity(JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); }

}  // namespace

bool InstallPhonePlatform() {
  static JniHost host(SdlEnv, SdlActivity);
  static SdlUrlOpener opener;
  JNIEnv* env = SdlEnv();
  jobject activity = env ? SdlActivity(env) : nullptr;
  if (!activity) return false;
  jclass type = env->GetObjectClass(activity);
  if (!JniHost::RegisterMessages(env, type))
    Log::Warning("The activity has no sendMessage: the host's answers will not reach the game");
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  AndroidHost::SetCurrent(&host);
  Url::SetOpener(&opener);
  // The activity tells the edges a cut-out or rounded corners hide ("left,top,right,bottom" in pixels)
  // whenever its window insets change; the UI keeps its buttons inside.
  static HostMessages::Registration insets =
      HostMessages::Shared().Register("Screen", "SafeInsets", [](const std::string& value) {
        if (const auto parsed = Screen::ParseSafeInsets(value, Screen::width(), Screen::height()))
          Screen::SetSafeInsets(*parsed);
        else
          Log::Warning("Screen.SafeInsets: cannot use \"" + value + "\"");
      });
  return true;
}

}  // namespace engine
#else
namespace engine {

bool InstallPhonePlatform() { return false; }

}  // namespace engine
#endif
