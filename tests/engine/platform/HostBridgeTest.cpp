/*
 * Checks both directions of the bridge between the game and its host. Calls go out by method name
 * through the current AndroidHost, and a method the host lacks raises HostMethodMissing. Answers
 * come back through HostMessages, which finds handlers by object and method name, either at once
 * with Deliver or from a queue filled by Post and emptied by DeliverPending. The engine empties
 * the shared queue when it steps a frame. The current host and the shared queue outlive a single
 * test, so tests must undo what they set there.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/TestHost.h"

namespace engine {
namespace {

// Turns an argument count known only at run time into the matching Call expression, so one loop
// can cover every arity. Counts above two all pass three arguments.
void CallWith(AndroidHost& host, const std::string& method, size_t argCount) {
  switch (argCount) {
    case 0:
      host.Call(method);
      break;
    case 1:
      host.Call(method, "a");
      break;
    case 2:
      host.Call(method, "a", "b");
      break;
    default:
      host.Call(method, "a", "b", "c");
      break;
  }
}

TEST(HostBridge, DesktopHostLacksEveryMethod) {
  DesktopHost desktop;
  for (size_t args = 0; args <= 3; ++args) {
    for (const char* method : {"ShowOPPO", "ShowVideo", "SetEmail", ""}) {
      // Written as try and catch rather than EXPECT_THROW because the exception's method name is
      // checked too. It must be the name exactly as called, even when that is empty.
      try {
        CallWith(desktop, method, args);
        ADD_FAILURE() << method << " did not throw";
      } catch (const HostMethodMissing& e) {
        EXPECT_EQ(e.Method(), method);
      }
    }
  }
  EXPECT_THROW(AndroidHost::Current().Call("ShowOPPO"), HostMethodMissing);  // the default host
}

TEST(HostBridge, TestHostRecordsCallsAndThrowsForMethodsItLacks) {
  HostMessages messages;
  TestHost host(messages);
  host.Provide("ShowOPPO");
  host.Provide("SetEmail");
  AndroidHost::SetCurrent(&host);
  AndroidHost::Current().Call("ShowOPPO");
  AndroidHost::Current().Call("SetEmail", "Zev_EmailManager", "setEmail", "1234567890");
  EXPECT_THROW(AndroidHost::Current().Call("ShowVIVO"), HostMethodMissing);
  EXPECT_THROW(AndroidHost::Current().Call("showoppo"), HostMethodMissing);  // names are case-sensitive
  // The current host is held by address and this one is a local, so it must be cleared before the
  // test ends or Current() would lead to a destroyed object. The throwing calls above are caught
  // by their macros, so this line is reached.
  AndroidHost::SetCurrent(nullptr);

  // Failed calls are recorded as well: two provided methods plus two absent ones make four, and
  // the found flag tells them apart.
  ASSERT_EQ(host.Calls().size(), 4u);
  EXPECT_EQ(host.CalledMethods(), (std::vector<std::string>{"ShowOPPO", "SetEmail", "ShowVIVO", "showoppo"}));
  EXPECT_TRUE(host.Calls()[0].args.empty());
  EXPECT_EQ(host.Calls()[1].args, (std::vector<std::string>{"Zev_EmailManager", "setEmail", "1234567890"}));
  EXPECT_TRUE(host.Calls()[1].found);
  EXPECT_FALSE(host.Calls()[2].found);
}

TEST(HostBridge, HostAnswersReachTheRegisteredHandlerOnTheNextDelivery) {
  HostMessages messages;
  TestHost host(messages);
  // Giving a method an answer, fixed here or computed by Respond below, also makes it exist on the
  // host: neither name is passed to Provide, yet the calls do not throw.
  host.AnswerWith("ShowVideo", "Zev_RewardManager", "RewardCallBack", "");
  // An answer that depends on the call: the host hides the widget that asked.
  host.Respond("SetMoreGame", [&](const std::vector<std::string>& args) { host.Send(args[0], args[1], "-1"); });

  std::vector<std::string> received;
  auto reward = messages.Register("Zev_RewardManager", "RewardCallBack",
                                  [&](const std::string& v) { received.push_back("reward:" + v); });
  auto moreGame = messages.Register("Zev_MoreGameManager", "setMoreGame",
                                    [&](const std::string& v) { received.push_back("moreGame:" + v); });

  host.Call("ShowVideo", "Zev_RewardManager", "RewardCallBack", "");
  host.Call("SetMoreGame", "Zev_MoreGameManager", "setMoreGame", "1");
  EXPECT_TRUE(received.empty());  // the host answers later, not inside the call
  // The count returned is the number of messages taken from the queue, and they arrive in the
  // order of the calls. The second delivery finds the queue empty.
  EXPECT_EQ(messages.DeliverPending(), 2u);
  EXPECT_EQ(received, (std::vector<std::string>{"reward:", "moreGame:-1"}));
  EXPECT_EQ(messages.DeliverPending(), 0u);
}

TEST(HostBridge, MessagesWithoutAnExactRegisteredHandlerAreLoggedAndDropped) {
  HostMessages messages;
  int calls = 0;
  auto registration = messages.Register("Zev_RewardManager", "RewardCallBack", [&](const std::string&) { ++calls; });
  Log::Capture log;
  // Both names must match exactly. The cases are a wrong method on a known object, a method
  // differing only in case, a known method on an unregistered object, and two empty names.
  struct Case {
    const char* object;
    const char* method;
  } unknown[] = {
      {"Zev_RewardManager", "Destroy"},
      {"Zev_RewardManager", "rewardCallBack"},
      {"Zev_LogOutButton", "RewardCallBack"},
      {"", ""},
  };
  for (const auto& m : unknown) EXPECT_FALSE(messages.Deliver(m.object, m.method, "x")) << m.object << m.method;
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count("Host message dropped"), 4u);
  EXPECT_TRUE(log.Contains("Zev_LogOutButton.RewardCallBack"));
  // The dropped messages leave the registration intact, so an exact match still gets through, even
  // with an empty value.
  EXPECT_TRUE(messages.Deliver("Zev_RewardManager", "RewardCallBack", ""));
  EXPECT_EQ(calls, 1);
}

TEST(HostBridge, HandlersLastAsLongAsTheirRegistration) {
  HostMessages messages;
  std::vector<std::string> order;
  HostMessages::Registration first =
      messages.Register("Label", "setEmail", [&](const std::string&) { order.push_back("first"); });
  HostMessages::Registration second;
  {
    auto temporary = messages.Register("Label", "setEmail", [&](const std::string&) { order.push_back("second"); });
    second = std::move(temporary);  // moved out, so leaving the scope keeps it
  }
  messages.Deliver("Label", "setEmail", "a");
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  // Two ways to end a registration: an explicit Reset, and assigning an empty one over it. With
  // both handlers gone the message has no receiver and Deliver returns false.
  first.Reset();
  second = HostMessages::Registration();
  Log::Capture log;
  EXPECT_FALSE(messages.Deliver("Label", "setEmail", "b"));
  EXPECT_EQ(order.size(), 2u);
}

TEST(HostBridge, AHandlerMayUnregisterAnotherDuringDelivery) {
  HostMessages messages;
  int laterCalls = 0;
  // Declared ahead of the first handler so that the handler can capture it by reference before it
  // holds anything.
  HostMessages::Registration later;
  auto first = messages.Register("Obj", "m", [&](const std::string&) { later.Reset(); });
  later = messages.Register("Obj", "m", [&](const std::string&) { ++laterCalls; });
  // Handlers run in the order they were registered, so the first one removes the second before its
  // turn. Delivery must therefore check that a handler is still registered just before calling it.
  // The result is still true because one handler ran.
  EXPECT_TRUE(messages.Deliver("Obj", "m", ""));
  EXPECT_EQ(laterCalls, 0);
}

TEST(HostBridge, MessagesPostedFromAnotherThreadAreDeliveredInOrderOnTheMainThread) {
  HostMessages messages;
  std::vector<std::string> values;
  auto registration = messages.Register("Obj", "m", [&](const std::string& v) { values.push_back(v); });
  std::thread host([&] {
    for (int i = 0; i < 100; ++i) messages.Post("Obj", "m", std::to_string(i));
  });
  // Joining first guarantees that all 100 messages are queued before delivery. Only Post runs on
  // the other thread; the handler, and with it the vector, is touched by this thread alone.
  host.join();
  EXPECT_EQ(messages.DeliverPending(), 100u);
  ASSERT_EQ(values.size(), 100u);
  EXPECT_EQ(values.front(), "0");
  EXPECT_EQ(values.back(), "99");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(HostBridge, EngineDeliversQueuedHostMessagesAtTheStartOfAFrame) {
  Engine engine;
  std::vector<std::string> received;
  // Registered on the shared instance, because that is the one the engine drains. The registration
  // is a local, so the handler is removed before the vector it refers to is destroyed.
  auto registration = HostMessages::Shared().Register("Zev_RewardManager", "RewardCallBack",
                                                      [&](const std::string& v) { received.push_back(v); });
  HostMessages::Shared().Post("Zev_RewardManager", "RewardCallBack", "done");
  EXPECT_TRUE(received.empty());
  engine.Step();
  EXPECT_EQ(received, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace engine
