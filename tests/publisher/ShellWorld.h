/*
 * Keeps shell tests apart although much of the shell's state is static and outlives a test. Setup
 * points the process-wide services at this fixture's own folder and host, and teardown detaches
 * them while those members still exist. The reset runs at both ends, so a test neither inherits
 * state nor leaves it behind.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "publisher/ADList.h"
#include "publisher/ShowADManager.h"
#include "publisher/ZevRewardManager.h"
#include "publisher/Zev_PausePanelManager.h"
#include "shared/UiFactory.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/publisher/PressWidget.h"

namespace shell_test {

// A running engine with a data folder of its own, a test host that lacks every method until given one,
// host messages delivered at frame start, and the shell's class-wide state cleared before and after.
class ShellWorld : public ::testing::Test {
 protected:
  // The data folder is set before the preferences are reset, so that they belong to the temporary
  // folder. The log is cleared last, so a test sees none of the lines written during setup.
  ShellWorld() : host(engine::HostMessages::Shared()) {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::AndroidHost::SetCurrent(&host);
    ResetShellState();
    engine::HostMessages::Shared().DeliverPending();  // answers a previous test left queued
    log.Clear();
  }
  // The body runs before the members are destroyed, so the current host is unset while host still
  // exists.
  ~ShellWorld() override {
    engine::AndroidHost::SetCurrent(nullptr);
    engine::Clock::Set(nullptr);
    ResetShellState();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }

  static void ResetShellState() {
    ZevRewardManager::rewardAction = nullptr;
    Zev_PausePanelManager::CallBackObject.Reset();
    Zev_PausePanelManager::CallBackObjectName.clear();
    Zev_PausePanelManager::MethodName.clear();
    Zev_PausePanelManager::CallBackValue.clear();
    ADList::UnloadResources();
    // Cleared together with the unloading, so the manager keeps no pointer to the old lists.
    ShowADManager::_ADList = nullptr;
    engine::Input::Reset();
    engine::AudioListener::Reset();
    engine::Time::SetTimeScale(1);
  }

  std::vector<std::string> Calls() const { return host.CalledMethods(); }

  // Lets fixtures press by path without naming the namespace; a fixture may hide it with its own
  // Press.
  static ::testing::AssertionResult Press(const std::string& path) { return shell_test::Press(path); }

  engine::test::TempFolder folder;
  engine::Log::Capture log;
  engine::TestHost host;
  engine::Engine engine;
};

}  // namespace shell_test
