/*
 * Logs a host method's name, then calls it and ignores the result.
 */
#include "publisher/HuaWeiADManager.h"

#include "engine/core/Log.h"
#include "publisher/ZevADManager.h"

void HuaWeiADManager::Show(const std::string& method) {
  engine::Log::Info(method);
  ZevADManager::CallSilently(method);
}
