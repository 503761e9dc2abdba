/*
 * Keeps one host pointer for the whole process and hands out a shared desktop host whenever that
 * pointer is null.
 */
#include "engine/platform/AndroidHost.h"

#include "engine/platform/DesktopHost.h"

namespace engine {
namespace {

AndroidHost*& CurrentHost() {
  static AndroidHost* host = nullptr;
  return host;
}

}  // namespace

AndroidHost& AndroidHost::Current() {
  static DesktopHost desktop;
  AndroidHost* host = CurrentHost();
  return host ? *host : desktop;
}

void AndroidHost::SetCurrent(AndroidHost* host) { CurrentHost() = host; }

}  // namespace engine
