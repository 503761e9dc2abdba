#include "game/launch/Launcher.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/art/SoundSynth.h"
#include "content/art/WorldArt.h"
#include "data/GameDataSpawner.h"
#include "data/SaveData.h"
#include "data/SaveJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/script/InputScript.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/Autoplay.h"
#include "game/launch/ContentKinds.h"
#include "game/launch/Scenes.h"
#include "menu/settings/LanguageSettings.h"
#include "menu/settings/SettingKeys.h"
#include "publisher/DesktopVideoHost.h"

namespace Quorvane::Launch {
namespace {

// Every file the game loads from its content folder; the folder's other files are found by listing.
const std::vector<std::string> kRequiredContent = {
    "config/links.json", "data/achievements.json",    "data/customization.json", "data/home.json",
    "data/levels.json",  "data/money.json",           "data/skills.json",        "data/upgrades.json",
    "l10n/en.json",      "publisher/btnManager.json", "quests/givers.json",      "scenes/game.json",
    "scenes/home.json",  "scenes/menu.json",          "scenes/startup.json",     "world/animals.json",
    "world/layout.json",
};

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr long kDefaultHeadlessFrames = 600;

// The log keeps growing over many runs; past this it starts again beside "quorvane.log.old".
constexpr size_t kMaxLogBytes = size_t{4} << 20;

// Makes the data folder usable and takes it for this process. Returns "" or, for the player, why the
// game cannot run on it (the caller exits with 2).
std::string PrepareDataFolder(const Options& o, engine::FolderLock& lock) {
  std::filesystem::path folder;
  try {
    if (!o.dataDir.empty()) engine::DataFolder::SetPath(o.dataDir);
    folder = engine::DataFolder::Locate();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot use the data folder " + folder.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return "the data folder " + folder.string() + " is not a folder";
  } catch (const std::exception& e) {  // a name the file system cannot even take apart
    return "cannot use the data folder " + folder.string() + ": " + e.what();
  }
  std::string why;
  switch (lock.Acquire(folder, why)) {
    case engine::FolderLock::Result::Busy:
      return "another Quorvane is already running on the data folder " + folder.string();
    case engine::FolderLock::Result::Failed:
      return "cannot use the data folder " + folder.string() + ": " + why;
    case engine::FolderLock::Result::Held:
      break;
  }
  engine::Files::RemoveStaleTemporaries(folder);
  // A log that cannot be opened is logged to standard error and the game runs on without it.
  if (int log = engine::Files::OpenForAppend(folder / "quorvane.log", kMaxLogBytes); log >= 0)
    engine::Log::SetFile(log);
  return {};
}

// The graphics quality of this run: the one named on the command line, else the saved setting, in
// whichever scene the run starts (the settings screen reads the same key).
void ApplyQuality(const Options& o) {
  constexpr const char* kQualityKey = "indQual";
  auto& quality = engine::QualitySettings::Shared();
  if (!o.quality.empty())
    quality.ChooseForRun(quality.Find(o.quality));
  else if (engine::Preferences::Shared().HasKey(kQualityKey))
    quality.SetLevel(engine::Preferences::Shared().GetInt(kQualityKey, quality.Level()));
}

nlohmann::json ObservableState() {
  nlohmann::json state = engine::StateDump::Collect();
  state["frame"] = engine::Time::frameCount();
  state["time"] = static_cast<float>(engine::Time::time());
  state["timeScale"] = engine::Time::timeScale();
  if (engine::Scene* s = engine::SceneManager::GetActiveScene()) state["scene"] = s->name();
  return state;
}

// --dump-save [FILE]: prints the save (by default the data folder's) and touches nothing: no folder is
// made, no log is opened, nothing is saved.
int DumpSave(const Options& o) {
  std::string file = o.dumpSave;
  if (file.empty()) {
    if (!o.dataDir.empty()) engine::DataFolder::SetPath(o.dataDir);
    file = (engine::DataFolder::Locate() / std::string(Data::SaveData::savePath).substr(1)).string();
  }
  return Data::SaveJson::Print(file, std::cout, std::cerr) == 0 ? 0 : 1;
}

// Script fingers are pointers apart from the window's real ones and from clicks by path.
constexpr int kScriptFingerPointer = 2000;

void DumpState() { std::cout << ObservableState().dump() << std::endl; }

// Presses a widget through the same hit test a pointer uses; "" when it was clicked, else why not.
std::string ClickWidget(const std::string& path) {
  auto result = engine::EventSystem::Click(path);
  return result ? std::string() : result.Describe();
}

// A script's finger, as the window's touch screen delivers one: the device is noted first (the on-screen
// controls show), then the pointer of its own goes to the UI. Scripts count pixels from the top-left
// corner like a screenshot; the UI counts them from the bottom-left.
void TouchFinger(const std::string& phase, int finger, float x, float y) {
  engine::Input::NoteDeviceUsed(engine::Input::Device::Touch);
  const engine::Vector2 at{x, static_cast<float>(engine::Screen::height()) - y};
  const int pointer = kScriptFingerPointer + finger;
  if (phase == "down")
    engine::EventSystem::PointerDown(at, pointer);
  else if (phase == "move")
    engine::EventSystem::PointerMove(at, pointer);
  else
    engine::EventSystem::PointerUp(at, pointer);
}

// A stored fullscreen is asked of the window as it opens; --fullscreen wins for its run.
void ApplyStoredScreenSetting(const Options& o) {
  if (o.fullscreen) return;
  if (engine::Preferences::Shared().GetString(Menu::Settings::kFullscreenPreferenceKey, "off") == "on")
    engine::Screen::RequestFullScreen(true);
}

}  // namespace

std::string ContentProblem() { return engine::ContentFolder::Check(kRequiredContent); }

int Run(const Options& options, FrontEnd* front) {
  RegisterContentKinds();
  if (options.dumpSaveRequested) return DumpSave(options);
  engine::FolderLock folderLock;
  if (std::string why = PrepareDataFolder(options, folderLock); !why.empty()) {
    std::cerr << "quorvane: " << why << "\n";
    return 2;
  }
  struct LogReset {
    ~LogReset() { engine::Log::SetFile(-1); }  // the folder is no longer ours once Run returns
  } logReset;
  ApplyQuality(options);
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
        engine::InputScriptRunner::Hooks{
            .click = ClickWidget,
            .dump = DumpState,
            .screenshot =
                [front](const std::string& file) {
                  return front ? front->Screenshot(file) : std::string("a headless run has no window to picture");
                },
            .type =
                [](const std::string& text) {
                  return engine::EventSystem::TypeText(text) ? std::string() : std::string("nothing is focused");
                },
            .state = ObservableState,
            .touch = TouchFinger});
  }

  // The stand-in for the phone's host; "none" keeps the engine's host, which lacks every method.
  static DesktopVideoHost desktopHost;
  if (options.host == "desktop") engine::AndroidHost::SetCurrent(&desktopHost);
  struct HostReset {
    ~HostReset() { engine::AndroidHost::SetCurrent(nullptr); }
  } hostReset;

  if (!front && options.screenWidth > 0) engine::Screen::SetSize(options.screenWidth, options.screenHeight);
  engine::Engine engine({.seed = options.seed});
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
    bot->Install(options.seed);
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
