#pragma once
// The host bridge over JNI, for the phone build. Compiled where <jni.h> is on the include path (the NDK;
// on a desktop only the test that runs it in a Java VM adds it), empty elsewhere.
#if __has_include(<jni.h>)
#include <jni.h>

#include <functional>

#include "engine/platform/AndroidHost.h"

namespace engine {

// The Android host through JNI. A call is a public method of the current activity, found by its name,
// taking one java.lang.String per argument and returning void: "ShowOPPO" is `void ShowOPPO()`,
// "ShowVideo" is `void ShowVideo(String object, String method, String value)`. A method the activity
// lacks, or one that throws, raises HostMethodMissing after the Java exception is cleared. Both bridge
// objects (the activity and its class) are released after each call.
class JniHost : public AndroidHost {
 public:
  using EnvSource = std::function<JNIEnv*()>;
  // A new local reference to the current activity, or nullptr.
  using ActivitySource = std::function<jobject(JNIEnv*)>;

  JniHost(EnvSource env, ActivitySource activity) : env_(std::move(env)), activity_(std::move(activity)) {}

  // Binds `static native void sendMessage(String object, String method, String value)` of `activityClass`
  // to the game's host messages: the host answers through it from any thread, and the message reaches
  // its handler at the start of the next frame. False (with the Java exception cleared) when the class
  // declares no such method.
  static bool RegisterMessages(JNIEnv* env, jclass activityClass);

 protected:
  void Invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  EnvSource env_;
  ActivitySource activity_;
};

}  // namespace engine
#endif
