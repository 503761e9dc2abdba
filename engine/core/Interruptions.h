#pragma once
#include <map>

namespace engine {

// Moments of play that nothing from outside the play may break into, such as a race or a running
// countdown. Whatever runs such a moment holds it while it lasts (a holder may hold more than once, one
// hold per moment) and lets go when it ends; a notice that comes due meanwhile waits until nothing is held.
// Each engine starts with nothing held. Main thread only.
class Interruptions {
 public:
  static void Hold(const void* holder);
  // Ends one hold of `holder`; nothing happens when it holds none.
  static void Release(const void* holder);
  static void ReleaseAll(const void* holder);
  static bool Allowed() { return Holds().empty(); }
  static void Clear() { Holds().clear(); }

 private:
  static std::map<const void*, int>& Holds();
};

}  // namespace engine
