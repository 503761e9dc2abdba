/*
 * Plays the host's side in tests. Invoke records the call, then runs the responders registered for
 * that method, and their answers go through HostMessages::Post. provided_ decides whether a method
 * exists and responders_ what it does, so a method can exist and answer nothing.
 */
#include "engine/platform/TestHost.h"

#include "engine/platform/HostMessages.h"

namespace engine {

void TestHost::Respond(std::string method, Responder responder) {
  // Copied here because the next line moves the name away.
  provided_.insert(method);
  responders_[std::move(method)].push_back(std::move(responder));
}

void TestHost::AnswerWith(std::string method, std::string object, std::string callbackMethod, std::string value) {
  Respond(std::move(method),
          [this, object = std::move(object), callbackMethod = std::move(callbackMethod),
           value = std::move(value)](const std::vector<std::string>&) { Send(object, callbackMethod, value); });
}

void TestHost::Send(std::string object, std::string method, std::string value) {
  messages_.Post(std::move(object), std::move(method), std::move(value));
}

std::vector<std::string> TestHost::CalledMethods() const {
  std::vector<std::string> methods;
  for (const RecordedCall& c : calls_) methods.push_back(c.method);
  return methods;
}

void TestHost::Invoke(const std::string& method, const std::vector<std::string>& args) {
  bool found = provided_.count(method) > 0;
  // Recorded before the throw, or a call to a lacking method would leave no trace.
  calls_.push_back(RecordedCall{method, args, found});
  if (!found) throw HostMethodMissing(method);
  auto it = responders_.find(method);
  if (it == responders_.end()) return;
  // Responders run in the order they were added. One must not register another for the same
  // method, since growing the vector would invalidate this loop.
  for (const Responder& respond : it->second) respond(args);
}

}  // namespace engine
