#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Thrown by a host call whose method the host application does not have.
class HostMethodMissing : public std::runtime_error {
 public:
  explicit HostMethodMissing(std::string method)
      : std::runtime_error("The host has no method " + method), method_(std::move(method)) {}
  const std::string& Method() const { return method_; }

 private:
  std::string method_;
};

// The application that hosts the game on Android (advertisements, store pages, account). The game calls
// a public method of the host by name with up to three string arguments; the host answers, when it
// answers at all, with messages delivered through HostMessages. Calls are made on the main thread.
class AndroidHost {
 public:
  virtual ~AndroidHost() = default;

  // Each throws HostMethodMissing when the host lacks `method`.
  void Call(std::string_view method) { Invoke(std::string(method), {}); }
  void Call(std::string_view method, std::string_view a) { Invoke(std::string(method), {std::string(a)}); }
  void Call(std::string_view method, std::string_view a, std::string_view b) {
    Invoke(std::string(method), {std::string(a), std::string(b)});
  }
  void Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c) {
    Invoke(std::string(method), {std::string(a), std::string(b), std::string(c)});
  }

  // The host of this run: a DesktopHost unless one was set. The caller of SetCurrent keeps ownership
  // and restores nullptr before the host dies.
  static AndroidHost& Current();
  static void SetCurrent(AndroidHost* host);

 protected:
  virtual void Invoke(const std::string& method, const std::vector<std::string>& args) = 0;
};

}  // namespace engine
