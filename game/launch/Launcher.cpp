#include "game/launch/Launcher.h"

#include <iostream>
#include <memory>

#include "content/art/SoundSynth.h"
#include "content/art/WorldArt.h"
#include "data/GameDataSpawner.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HostMessageDelivery.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/script/InputScript.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/Autoplay.h"
#include "game/launch/Scenes.h"
#include "menu/settings/LanguageSettings.h"
#include "menu/settings/SettingKeys.h"
#include "publisher/DesktopVideoHost.h"

namespace Quorvane::Launch {
namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr long kDefaultHeadlessFrames = 600;

void PrepareDataFolder(const Options& o) {
  if (!o.dataDir.empty()) engine::DataFolder::SetPath(o.dataDir);
  std::filesystem::create_directories(engine::DataFolder::Path());
  engine::Log::SetFile(engine::DataFolder::Join("quorvane.log"));
}

nlohmann::json ObservableState() {
  nlohmann::json state = engine::StateDump::Collect();
  state["frame"] = engine::Time::frameCount();
  state["time"] = engine::Time::time();
  state["timeScale"] = engine::Time::timeScale();
  if (engine::Scene* s = engine::SceneManager::GetActiveScene()) state["scene"] = s->name();
  return state;
}

void DumpState() { std::cout << ObservableState().dump() << std::endl; }

// Presses a widget through the same hit test a pointer uses; "" when it was clicked, else why not.
std::string ClickWidget(const std::string& path) {
  auto result = engine::EventSystem::Click(path);
  return result ? std::string() : result.Describe();
}

// A stored fullscreen is asked of the window as it opens; --fullscreen wins for its run.
void ApplyStoredScreenSetting(const Options& o) {
  if (o.fullscreen) return;
  if (engine::Preferences::Shared().GetString(Menu::Settings::kFullscreenPreferenceKey, "off") == "on")
    engine::Screen::RequestFullScreen(true);
}

}  // namespace

int Run(const Options& options, FrontEnd* front) {
  PrepareDataFolder(options);
  // --lang for this run, else the player's choice, else the system locale.
  const std::string language =
      options.language.empty() ? Menu::Settings::LanguageSettings::StoredLanguage() : options.language;
  engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), language);
  ApplyStoredScreenSetting(options);
  Data::RunAssets();  // broken content stops here, before a window opens
  // Sounds, coats, signs and hats are made by code, once, and found by name from then on.
  Art::RegisterSynthesizedSounds(static_cast<std::uint32_t>(options.seed));
  Art::RegisterArtAssets();

  std::unique_ptr<engine::InputScriptRunner> script;
  if (!options.scriptFile.empty()) {
    script = std::make_unique<engine::InputScriptRunner>(
        engine::InputScript::Load(options.scriptFile),
        engine::InputScriptRunner::Hooks{.click = ClickWidget,
                                         .dump = DumpState,
                                         .screenshot =
                                             [front](const std::string& file) {
                                               return front ? front->Screenshot(file)
                                                            : std::string("a headless run has no window to picture");
                                             },
                                         .type = [](const std::string& text) { engine::EventSystem::TypeText(text); },
                                         .state = ObservableState});
  }

  // The stand-in for the phone's host; "none" keeps the engine's host, which lacks every method.
  static DesktopVideoHost desktopHost;
  if (options.host == "desktop") engine::AndroidHost::SetCurrent(&desktopHost);
  struct HostReset {
    ~HostReset() { engine::AndroidHost::SetCurrent(nullptr); }
  } hostReset;

  if (!front && options.screenWidth > 0) engine::Screen::SetSize(options.screenWidth, options.screenHeight);
  engine::Engine engine({.seed = options.seed});
  engine.System<engine::HostMessageDelivery>();  // host callbacks arrive at frame start
  if (front) {
    std::string why = front->Attach(engine);
    if (!why.empty()) {
      std::cerr << "quorvane: cannot open the window: " << why << "\n";
      return 1;
    }
  }
  RegisterScenes();
  if (options.scene.empty()) {
    engine::SceneManager::LoadScene(0);
  } else if (engine::SceneManager::BuildIndexOf(options.scene) < 0) {
    std::cerr << "quorvane: --scene: no scene named '" << options.scene << "'\n";
    return 2;
  } else {
    engine::SceneManager::LoadScene(options.scene);
  }

  long frameLimit = options.frames.value_or(-1);
  if (options.autoplay && options.minutes) frameLimit = static_cast<long>(*options.minutes * 60.f * 60.f);
  if (!front && !script && frameLimit < 0) frameLimit = kDefaultHeadlessFrames;

  std::unique_ptr<Autoplay::AutoplayBot> bot;
  if (options.autoplay) {
    bot = std::make_unique<Autoplay::AutoplayBot>();
    bot->Install(options);
  }

  for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
    if (script && !script->Advance()) break;
    if (bot) bot->Step();
    if (front && !front->PumpEvents()) break;
    if (engine.quitRequested()) break;
    engine.Step(front ? front->FrameDelta() : kHeadlessFrame);
    if (front) front->Present();
  }

  int status = 0;
  if (!options.screenshotFile.empty() && front) {
    std::string why = front->Screenshot(options.screenshotFile);
    if (!why.empty()) {
      std::cerr << "quorvane: screenshot failed: " << why << "\n";
      status = 1;
    }
  }
  if (script && !script->errors().empty()) status = 1;
  if (bot) {
    bot->Finish();
    std::cout << bot->Report() << std::flush;
  }
  engine.Shutdown();
  return status;
}

}  // namespace Quorvane::Launch
