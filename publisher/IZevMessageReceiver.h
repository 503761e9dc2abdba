#pragma once
#include <string>

// A component that takes the pause-panel manager's delayed callback. Only components that implement this
// can be reached, and each decides which method names it answers, so a callback never calls anything by
// a name the component did not choose to accept.
class IZevMessageReceiver {
 public:
  virtual ~IZevMessageReceiver() = default;
  // Returns whether `method` is one this component answers.
  virtual bool ReceiveMessage(const std::string& method, const std::string& value) = 0;
};
