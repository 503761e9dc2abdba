// The phone's host bridge run against a real Java VM: calls reach the activity's methods by name with
// their string arguments, a missing or failing method is HostMethodMissing, and the host's answer comes
// back as a host message. Built only when a JDK is found (tests/android.cmake).
#if __has_include(<jni.h>)
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/HostMessages.h"
#include "engine/platform/android/JniHost.h"

namespace engine {
namespace {

class JniHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static std::string classPath = "-Djava.class.path=" + std::string(QUORVANE_JNI_CLASSES);
    JavaVMOption option{classPath.data(), nullptr};
    JavaVMInitArgs args{JNI_VERSION_1_8, 1, &option, JNI_FALSE};
    ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &args), JNI_OK);
    jclass type = env_->FindClass("FakeHostActivity");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(JniHost::RegisterMessages(env_, type));
    activity_ = env_->NewGlobalRef(env_->NewObject(type, env_->GetMethodID(type, "<init>", "()V")));
    type_ = static_cast<jclass>(env_->NewGlobalRef(type));
  }

  static std::string Calls() {
    jmethodID calls = env_->GetStaticMethodID(type_, "calls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(type_, calls));
    const char* chars = env_->GetStringUTFChars(text, nullptr);
    std::string copy = chars;
    env_->ReleaseStringUTFChars(text, chars);
    return copy;
  }

  JniHost host_{[] { return env_; }, [](JNIEnv* env) { return env->NewLocalRef(activity_); }};
  static inline JavaVM* vm_ = nullptr;
  static inline JNIEnv* env_ = nullptr;
  static inline jobject activity_ = nullptr;
  static inline jclass type_ = nullptr;
};

TEST_F(JniHostTest, CallsReachTheActivityAndItsAnswerComesBack) {
  std::string answered;
  auto registration = HostMessages::Shared().Register("Zev_RewardManager", "RewardCallBack",
                                                      [&](const std::string& value) { answered = value; });
  host_.Call("ShowOPPO");
  host_.Call("SetEmail", "Zev_EmailManager", "setEmail", "客服");
  host_.Call("ShowVideo", "Zev_RewardManager", "RewardCallBack", "");
  EXPECT_EQ(Calls(),
            "ShowOPPO();SetEmail(Zev_EmailManager,setEmail,客服);ShowVideo(Zev_RewardManager,RewardCallBack,);");
  EXPECT_EQ(answered, "") << "the answer waits for the frame's delivery";
  EXPECT_EQ(HostMessages::Shared().DeliverPending(), 1u);
  EXPECT_EQ(answered, "watched");
}

TEST_F(JniHostTest, MissingOrFailingMethodsAreHostMethodMissingAndTheBridgeGoesOn) {
  const std::string before = Calls();
  EXPECT_THROW(host_.Call("ShowVIVO"), HostMethodMissing);                 // not there at all
  EXPECT_THROW(host_.Call("ShowOPPO", "an argument"), HostMethodMissing);  // not with one argument
  EXPECT_THROW(host_.Call("CleanPackageData"), HostMethodMissing);         // there, but it throws
  EXPECT_EQ(Calls(), before);
  host_.Call("ShowOPPO");  // no Java exception was left pending
  EXPECT_EQ(Calls(), before + "ShowOPPO();");
  JniHost noActivity{[] { return env_; }, [](JNIEnv*) -> jobject { return nullptr; }};
  EXPECT_THROW(noActivity.Call("ShowOPPO"), HostMethodMissing);
}

}  // namespace
}  // namespace engine
#endif
