#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AndroidHost.h"

namespace engine {

class HostMessages;

// A host for tests: records every call (also those it cannot take), has only the methods it was given,
// and can answer a call with messages, as the real host does, through HostMessages::Post.
class TestHost : public AndroidHost {
 public:
  struct RecordedCall {
    std::string method;
    std::vector<std::string> args;
    bool found;  // false when the host lacked the method and the call threw
  };
  // Runs when the method is called; it may Send answers.
  using Responder = std::function<void(const std::vector<std::string>& args)>;

  explicit TestHost(HostMessages& messages) : messages_(messages) {}

  // The host has this method from now on.
  void Provide(std::string method) { provided_.insert(std::move(method)); }
  // Provides the method and runs `responder` on each call.
  void Respond(std::string method, Responder responder);
  // Provides the method and answers each call with the message (object, callbackMethod, value).
  void AnswerWith(std::string method, std::string object, std::string callbackMethod, std::string value);

  // Queues a message from the host, as if it had sent one on its own.
  void Send(std::string object, std::string method, std::string value);

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  std::vector<std::string> CalledMethods() const;
  void ClearCalls() { calls_.clear(); }

 protected:
  void Invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  HostMessages& messages_;
  std::set<std::string> provided_;
  std::map<std::string, std::vector<Responder>> responders_;
  std::vector<RecordedCall> calls_;
};

}  // namespace engine
