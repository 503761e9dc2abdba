/*
 * Carries calls from the game to Java and messages from Java back. Invoke finds the activity's
 * method by its name and a signature built from the argument count, turns the arguments into Java
 * strings and calls it. In the other direction, RegisterMessages binds SendMessage as a native
 * method, which copies its three strings and posts them to the shared HostMessages.
 */
#include "engine/platform/android/JniHost.h"

#if __has_include(<jni.h>)
#include "engine/platform/HostMessages.h"

namespace engine {
namespace {

// "(Ljava/lang/String;Ljava/lang/String;)V" for two arguments.
std::string Signature(size_t stringArguments) {
  std::string signature = "(";
  for (size_t i = 0; i < stringArguments; ++i) signature += "Ljava/lang/String;";
  return signature + ")V";
}

// Whether a Java exception is pending; clears it so the next JNI call may run.
bool ClearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

std::string ToString(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  // The characters belong to the VM and are gone after the release below, so they are copied
  // first.
  std::string copy = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  return copy;
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring value) {
  HostMessages::Shared().Post(ToString(env, object), ToString(env, method), ToString(env, value));
}

}  // namespace

void JniHost::Invoke(const std::string& method, const std::vector<std::string>& args) {
  JNIEnv* env = env_ ? env_() : nullptr;
  jobject activity = env ? activity_(env) : nullptr;
  if (!activity) throw HostMethodMissing(method);
  jclass type = env->GetObjectClass(activity);
  jmethodID id = env->GetMethodID(type, method.c_str(), Signature(args.size()).c_str());
  // ClearException comes first so that it runs even when id is null: a failed lookup leaves a Java
  // exception pending, and most JNI calls are forbidden until it is cleared.
  bool failed = ClearException(env) || !id;
  if (!failed) {
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) values[i].l = env->NewStringUTF(args[i].c_str());
    env->CallVoidMethodA(activity, id, values.data());
    failed = ClearException(env);
    // Local references are otherwise freed only on return to Java or when the thread detaches, so
    // a long-running native thread would pile them up call after call.
    for (auto& v : values) env->DeleteLocalRef(v.l);
  }
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  if (failed) throw HostMethodMissing(method);
}

bool JniHost::RegisterMessages(JNIEnv* env, jclass activityClass) {
  const JNINativeMethod methods[] = {
      {const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&SendMessage)},
  };
  if (env->RegisterNatives(activityClass, methods, 1) == JNI_OK) return true;
  ClearException(env);
  return false;
}

}  // namespace engine
#endif
