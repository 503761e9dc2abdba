/*
 * Builds the main menu from the "menu" layout: the main window, the settings and free prize
 * windows, the loading screen and the components that drive them. BuildMenuScene runs the builders
 * in turn under one canvas. They leave the widgets that others need in a shared MenuWidgets, which
 * the navigation and the Menu component then read, so the windows have to be built first. Places
 * and captions come from the layout, while the theme styles the settings and prize windows.
 * Windows that open later are built whole and then switched off.
 */
#include "menu/scenes/MenuScene.h"

#include "content/art/UiIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Localization.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTheme.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/ButtonInterractibleAnimation.h"
#include "menu/CrossPromoRef.h"
#include "menu/FreePrizeManager.h"
#include "menu/Menu.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "menu/OpenURL.h"
#include "menu/RateApp.h"
#include "menu/ShareRefs.h"
#include "menu/settings/ChoiceSetting.h"
#include "menu/settings/GraphicSettingsController.h"
#include "menu/settings/LanguageSettings.h"
#include "menu/settings/SettingKeys.h"
#include "menu/settings/SoundSettings.h"
#include "publisher/Zev_MusicSetting.h"
#include "shared/LinkConfig.h"
#include "shared/SceneLayout.h"
#include "shared/SceneLoader.h"
#include "shared/SoundController.h"
#include "shared/UiFactory.h"

namespace Quorvane::Menu::Scenes {
namespace {

using engine::GameObject;
using engine::Transform;

// Looks the key up once and returns plain text, for components that take finished strings instead
// of keys.
std::string Tr(const std::string& key) { return engine::Localization::Shared().Get(key); }

// A label whose layout names its localization key under "text" (or none: filled in at run time).
engine::Text* LayoutText(const SceneLayout& node, Transform* parent, const std::string& name) {
  if (node.Has("text"))
    return UiFactory::KeyText(name, parent, node.Rect(), node.String("text"), node.Int("fontSize"),
                              node.Colour("colour"));
  return UiFactory::Text(name, parent, node.Rect(), "", node.Int("fontSize"), node.Colour("colour"));
}

// A button's caption: a localization key under "text", or a sign shown as it is under "label".
engine::Button* LayoutButton(const SceneLayout& node, Transform* parent, const std::string& name) {
  // A "label" wins when the node has both, and it is passed on without a lookup.
  if (node.Has("label"))
    return UiFactory::Button(name, parent, node.Rect(), node.String("label"), node.Int("fontSize"));
  return UiFactory::KeyButton(name, parent, node.Rect(), node.String("text"), node.Int("fontSize"));
}

engine::Image* LayoutImage(const SceneLayout& node, Transform* parent, const std::string& name) {
  return UiFactory::Image(name, parent, node.Rect(), node.Colour("colour"));
}

// The widgets the menu's components are wired to, collected while the windows are built.
struct MenuWidgets {
  // The main window's part is filled by BuildMainWindow. BuildNavigation takes the window and the
  // prize button from here, and the Menu component the other two buttons.
  GameObject* mainWindow = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* settingsButton = nullptr;
  engine::Button* freePrizeButton = nullptr;
  // Filled by BuildSettingsPanel and handed to the Menu component, which gets this window instead
  // of the navigation.
  GameObject* settingsPanel = nullptr;
  engine::Button* closeSettings = nullptr;
  // Filled by BuildFreePrizeWindow and read by BuildNavigation.
  GameObject* freePrizeWindow = nullptr;
  engine::Button* freePrizeBack = nullptr;
};

void BuildShareButtons(const SceneLayout& layout, Transform* window) {
  engine::Button* facebook = LayoutButton(layout.Child("facebookButton"), window, "FacebookButton");
  engine::Button* vk = LayoutButton(layout.Child("vkButton"), window, "VkButton");
  engine::Button* twitter = LayoutButton(layout.Child("twitterButton"), window, "TwitterButton");
  GameObject* holder = GameObject::Create("ShareRefs", window);
  // The lambda captures local variables by reference, so it has to run before this function
  // returns.
  holder->AddComponentWith<Utilites::ShareRefs>([&](Utilites::ShareRefs& s) {
    // Title and description are translated here, so the component holds the text of the language
    // in force when the menu was built.
    s.title = Tr(layout.String("title"));
    s.description = Tr(layout.String("description"));
    s.facebookButton = facebook;
    s.vkButton = vk;
    s.twitterButton = twitter;
  });
}

void BuildMainWindow(const SceneLayout& layout, Transform* canvas, MenuWidgets& w) {
  GameObject* window = GameObject::Create("MainWindow", canvas);
  UiFactory::Place(window, UiFactory::Stretched());
  Transform* t = window->transform();
  const SceneLayout title = layout.Child("title");
  // Goes through Text and not KeyText, so the layout's string is the title itself and not a
  // localization key.
  UiFactory::Text("Title", t, title.Rect(), title.String("text"), title.Int("fontSize"), title.Colour("colour"));
  w.playButton = LayoutButton(layout.Child("playButton"), t, "PlayButton");
  w.settingsButton = LayoutButton(layout.Child("settingsButton"), t, "SettingsButton");
  w.freePrizeButton = LayoutButton(layout.Child("freePrizeButton"), t, "FreePrizeButton");
  Art::AddIcon(*w.freePrizeButton, "icon_prize");

  // RateApp sits on the button's own object and is given no pointer to it, unlike the two link
  // components below.
  LayoutButton(layout.Child("rateButton"), t, "RateButton")->gameObject()->AddComponent<Utils::RateApp>();
  engine::Button* more = LayoutButton(layout.Child("moreGamesButton"), t, "MoreGamesButton");
  more->gameObject()->AddComponentWith<Utils::CrossPromoRef>([&](Utils::CrossPromoRef& c) {
    const auto& bundles = Utils::LinkConfig::Shared().crossPromoBundles;
    // The first bundle of the list is the one advertised; an empty list gives an empty name.
    c.playMarketBundle = bundles.empty() ? "" : bundles.front();
    c.button = more;
  });
  engine::Button* privacy = LayoutButton(layout.Child("privacyButton"), t, "PrivacyButton");
  privacy->gameObject()->AddComponentWith<Utils::OpenURL>([&](Utils::OpenURL& o) {
    o.url = Utils::LinkConfig::Shared().privacyPolicy;
    o.button = privacy;
  });
  BuildShareButtons(layout.Child("share"), t);
  w.mainWindow = window;
}

// A window of the theme: a shade over the whole screen that takes the presses meant for what lies beneath,
// with the window's panel, its title and its one close button (an X at the top right) in it.
struct ThemedWindow {
  // Switching this object shows or hides the whole window, as the panel, title and close button
  // lie beneath it.
  GameObject* root = nullptr;
  Transform* panel = nullptr;
  engine::Button* close = nullptr;
};

ThemedWindow BuildThemedWindow(const std::string& name, Transform* parent, const SceneLayout& panel,
                               const SceneLayout& title) {
  ThemedWindow w;
  // The root is the shade and covers the full screen, while the panel takes its place from the
  // layout. The window is left active, and hiding it is up to the caller.
  w.root = UiFactory::Panel(name, parent, UiFactory::Stretched(), engine::UiTheme::Current().shade);
  w.panel = UiFactory::WindowPanel("Panel", w.root->transform(), panel.Rect())->transform();
  engine::Text* heading =
      UiFactory::KeyText("Title", w.panel, title.Rect(), title.String("text"), engine::UiTheme::Current().titleSize);
  engine::UiTheme::StyleTitle(*heading);
  w.close = UiFactory::CloseButton(w.panel);
  return w;
}

// A label of a themed window in the theme's text colour and size ("small": true for a note under a
// control); its layout names its localization key under "text", or none when it is filled in at run time.
engine::Text* ThemedText(const SceneLayout& node, Transform* parent, const std::string& name) {
  const engine::UiTheme& theme = engine::UiTheme::Current();
  // An explicit "fontSize" comes first, then "small" set to true, then the body size. "small" is
  // read only where the node has it, and "small": false gives the body size like a node without
  // it.
  const int size = node.Has("fontSize")                      ? node.Int("fontSize")
                   : node.Has("small") && node.Bool("small") ? theme.smallSize
                                                             : theme.bodySize;
  engine::Text* text = node.Has("text") ? UiFactory::KeyText(name, parent, node.Rect(), node.String("text"), size)
                                        : UiFactory::Text(name, parent, node.Rect(), "", size);
  // Neither call above is given a colour, so the theme's is set here for both kinds of label.
  text->SetColor(theme.text);
  return text;
}

// A button of a themed window: a key's text under "text", or a sign shown as it is under "label".
engine::Button* ThemedButton(const SceneLayout& node, Transform* parent, const std::string& name,
                             engine::UiTheme::ButtonRole role) {
  // The caption's size comes from the theme; a "fontSize" in the button's node is not read here.
  const int size = engine::UiTheme::Current().buttonSize;
  engine::Button* button = node.Has("label")
                               ? UiFactory::Button(name, parent, node.Rect(), node.String("label"), size)
                               : UiFactory::KeyButton(name, parent, node.Rect(), node.String("text"), size);
  engine::UiTheme::StyleButton(*button, role);
  return button;
}

engine::Button* ArrowButton(const SceneLayout& node, Transform* parent, const std::string& name) {
  return ThemedButton(node, parent, name, engine::UiTheme::ButtonRole::Secondary);
}

// A round image of the given icon, filled or whole, that lets presses through.
engine::Image* Round(const std::string& name, Transform* parent, const WidgetRect& rect, const std::string& icon,
                     const engine::Color& tint) {
  engine::Image* image = UiFactory::Image(name, parent, rect, tint);
  Art::SetIcon(*image, icon);
  // Set again after the icon, so that the caller's tint is the one that stands whatever SetIcon
  // does to the colour.
  image->SetColor(tint);
  image->SetRaycastTarget(false);
  return image;
}

// A row of one button per language, each named in its own language.
void BuildLanguageRow(const SceneLayout& layout, Transform* panel, GameObject& controllers) {
  ThemedText(layout.Child("label"), panel, "LanguageLabel");
  const SceneLayout row = layout.Child("buttons");
  const std::vector<std::string>& languages = engine::Localization::Shared().Languages();
  WidgetRect rect = row.Rect();
  const float gap = row.Float("gap");
  // The buttons share what is left of the row after the gaps. For a row 620 wide with a gap of 20
  // and four languages, that is (620 - 60) / 4 = 140 each.
  const float width =
      (rect.size.x - gap * static_cast<float>(languages.size() - 1)) / static_cast<float>(languages.size());
  // Positions are centres, so the first button lies half its width in from the row's left edge.
  // With the row above centred on 0 that is -310 + 70 = -240, and the steps of 160 put the others
  // at -80, 80 and 240.
  const float left = rect.position.x - rect.size.x / 2 + width / 2;
  std::vector<engine::Ref<engine::Button>> buttons;
  for (size_t i = 0; i < languages.size(); ++i) {
    WidgetRect at = rect;
    at.size.x = width;
    at.position.x = left + static_cast<float>(i) * (width + gap);
    // Buttons are added in the order of the languages, so the same index in both lists given to
    // LanguageSettings means the same language.
    buttons.emplace_back(UiFactory::Button("Language_" + languages[i], panel, at,
                                           engine::Localization::Shared().NameOf(languages[i]), row.Int("fontSize")));
  }
  controllers.AddComponentWith<Settings::LanguageSettings>([&](Settings::LanguageSettings& l) {
    l.languages = languages;
    l.languageButtons = buttons;
  });
}

// A setting's row: its label, the arrows and the value between them.
void BuildChoiceRow(const SceneLayout& layout, Transform* panel, const std::string& name, GameObject& controllers,
                    const std::function<void(Settings::ChoiceSetting&)>& configure) {
  ThemedText(layout.Child("label"), panel, name + "Label");
  engine::Button* left = ArrowButton(layout.Child("left"), panel, name + "LeftButton");
  engine::Text* value = ThemedText(layout.Child("value"), panel, name + "Value");
  engine::Button* right = ArrowButton(layout.Child("right"), panel, name + "RightButton");
  controllers.AddComponentWith<Settings::ChoiceSetting>([&](Settings::ChoiceSetting& c) {
    // The caller's settings go in first and the widgets after them, so configure has to supply
    // just the key, the choices, the default and, where wanted, an action.
    configure(c);
    c.moveLeftButton = left;
    c.moveRightButton = right;
    c.textCurrent = value;
  });
}

// The settings components sit on an object that is always active, so a stored quality or silence takes
// effect when the menu opens, not only once the window has been shown.
void BuildSettingsPanel(const SceneLayout& layout, Transform* canvas, MenuWidgets& w) {
  const ThemedWindow window = BuildThemedWindow("SettingsPanel", canvas, layout.Child("panel"), layout.Child("title"));
  Transform* t = window.panel;
  ThemedText(layout.Child("qualityLabel"), t, "QualityLabel");
  engine::Button* qualityLeft = ArrowButton(layout.Child("qualityLeft"), t, "QualityLeftButton");
  engine::Text* qualityValue = ThemedText(layout.Child("qualityValue"), t, "QualityValue");
  engine::Button* qualityRight = ArrowButton(layout.Child("qualityRight"), t, "QualityRightButton");
  ThemedText(layout.Child("soundLabel"), t, "SoundLabel");
  engine::Button* soundLeft = ArrowButton(layout.Child("soundLeft"), t, "SoundLeftButton");
  engine::Text* soundValue = ThemedText(layout.Child("soundValue"), t, "SoundValue");
  engine::Button* soundRight = ArrowButton(layout.Child("soundRight"), t, "SoundRightButton");
  ThemedText(layout.Child("musicLabel"), t, "MusicLabel");
  engine::Toggle* musicToggle = UiFactory::Toggle("MusicToggle", t, layout.Child("musicToggle").Rect());
  engine::Slider* volume = UiFactory::Slider("VolumeSlider", t, layout.Child("volumeSlider").Rect(), 10, true);
  engine::Text* volumeValue = ThemedText(layout.Child("volumeValue"), t, "VolumeValue");
  w.closeSettings = window.close;

  // Made before the rows, because BuildLanguageRow and BuildChoiceRow add their components to it.
  // It hangs on the canvas beside the window, so hiding the window leaves it active.
  GameObject* controllers = GameObject::Create("SettingsControllers", canvas);
  BuildLanguageRow(layout.Child("language"), t, *controllers);
  BuildChoiceRow(layout.Child("fullscreen"), t, "Fullscreen", *controllers, [](Settings::ChoiceSetting& c) {
    c.preferenceKey = Settings::kFullscreenPreferenceKey;
    // The first string of each pair is the value that defaultValue and apply work with, so "on"
    // must be spelt the same in all three places.
    c.choices = {{"off", "Off"}, {"on", "On"}};
    // With no stored choice to go by, the row starts from what the screen currently wants.
    c.defaultValue = engine::Screen::fullScreenWanted() ? "on" : "off";
    c.apply = [](const std::string& value) { engine::Screen::RequestFullScreen(value == "on"); };
  });
  BuildChoiceRow(layout.Child("touchControls"), t, "TouchControls", *controllers, [](Settings::ChoiceSetting& c) {
    // Unlike the fullscreen row this one sets no apply, so no action is attached here to a change
    // of value.
    c.preferenceKey = Settings::kTouchControlsPreferenceKey;
    c.choices = {{"auto", "Auto"}, {"on", "On"}, {"off", "Off"}};
    c.defaultValue = "auto";
  });
  // Quality and sound look like the choice rows but have components of their own, which is why
  // their arrows and labels are built by hand above.
  controllers->AddComponentWith<Settings::GraphicSettingsController>([&](Settings::GraphicSettingsController& g) {
    g.moveLeftButton = qualityLeft;
    g.moveRightButton = qualityRight;
    g.textCurrentQuailty = qualityValue;
  });
  controllers->AddComponentWith<Settings::SoundSettings>([&](Settings::SoundSettings& s) {
    s.moveLeftButton = soundLeft;
    s.moveRightButton = soundRight;
    s.textCurrentState = soundValue;
  });
  controllers->AddComponentWith<Zev_MusicSetting>([&](Zev_MusicSetting& m) {
    m._BGMController = musicToggle;
    m._volumeSlider = volume;
    m._volumeValue = volumeValue;
  });
  // Only the window is hidden; the controllers made above keep running without it.
  window.root->SetActive(false);
  w.settingsPanel = window.root;
}

// The hour's gauge: a ring of the frame's colour that closes round the prize's icon as the hour passes,
// over a dim track, and the icon itself coloured in by the same part (dim until then).
void BuildPrizeGauge(const SceneLayout& layout, Transform* panel, engine::Image*& ring, engine::Image*& icon) {
  const engine::UiTheme& theme = engine::UiTheme::Current();
  WidgetRect rect = layout.Rect();
  // The four images share one centre and are made from back to front: track, ring, dim icon,
  // bright icon. Changing this order would let the dim icon cover the coloured one.
  Round("GaugeTrack", panel, rect, "icon_disc", theme.secondary);
  ring = Round("GaugeBackground", panel, rect, "icon_disc", theme.frame);
  // From here on the same rect is used at the icon's size, so the icons stay centred in the ring.
  rect.size = layout.Vec2("iconSize");
  Round("GaugeIconDim", panel, rect, "icon_prize", {0.35f, 0.33f, 0.3f, 1});
  icon = Round("GaugeIcon", panel, rect, "icon_prize", engine::Color::White());
  // Just the ring and the bright icon fill by angle. These two go back to the caller through the
  // reference parameters, while the track and the dim icon stay whole behind them.
  for (engine::Image* gauge : {ring, icon}) {
    gauge->SetType(engine::Image::Type::Filled);
    gauge->SetFillMethod(engine::Image::FillMethod::Radial360);
  }
}

// "You got": a window of its own over the free prize's, the coins won beside the coin's icon.
ThemedWindow BuildPrizeReward(const SceneLayout& layout, Transform* parent, engine::Text*& prizeText) {
  const ThemedWindow reward =
      BuildThemedWindow("RewardPanel", parent, layout.Child("rewardPanel"), layout.Child("rewardTitle"));
  const SceneLayout prize = layout.Child("prize");
  GameObject* row = GameObject::Create("Prize", reward.panel);
  UiFactory::Place(row, prize.Rect());
  const engine::Vector2 iconSize = prize.Vec2("iconSize");
  const float width = prize.Vec2("size").x;
  // The icon sits at the row's left edge. In a row 300 wide with an icon of 60 its centre is at
  // -150 + 30 = -120, so it spans -150 to -90.
  Round("CoinIcon", row->transform(), UiFactory::At({-width / 2 + iconSize.x / 2, 0}, iconSize), "icon_coin",
        engine::Color::White());
  // The text takes the rest of the row, less 16 of spacing. In the same example it is 300 - 60 -
  // 16 = 224 wide and centred on 30 + 8 = 38, so it runs from -74 to the right edge at 150.
  prizeText = UiFactory::Text("PrizeText", row->transform(),
                              UiFactory::At({iconSize.x / 2 + 8, 0}, {width - iconSize.x - 16, prize.Vec2("size").y}),
                              "", prize.Int("fontSize"), engine::UiTheme::Current().title);
  return reward;
}

void BuildFreePrizeWindow(const SceneLayout& layout, Transform* canvas, MenuWidgets& w) {
  const ThemedWindow window =
      BuildThemedWindow("FreePrizeWindow", canvas, layout.Child("panel"), layout.Child("title"));
  Transform* t = window.panel;
  // Both are filled in by BuildPrizeGauge through its reference parameters and then passed to the
  // manager.
  engine::Image* gaugeBackground = nullptr;
  engine::Image* gaugeIcon = nullptr;
  BuildPrizeGauge(layout.Child("gauge"), t, gaugeBackground, gaugeIcon);
  engine::Text* timeText = ThemedText(layout.Child("timeText"), t, "TimeText");
  engine::Button* claim =
      ThemedButton(layout.Child("claimButton"), t, "GetRewardButton", engine::UiTheme::ButtonRole::Primary);
  Art::AddIcon(*claim, "icon_coin");
  claim->gameObject()->AddComponent<Ad::ButtonInterractibleAnimation>();
  engine::Button* video =
      ThemedButton(layout.Child("videoButton"), t, "GetMoneyButton", engine::UiTheme::ButtonRole::Secondary);
  w.freePrizeBack = window.close;

  engine::Text* prizeText = nullptr;
  // The parent is the window's root and not its panel, so the reward's shade stretches over the
  // whole prize window, and closing that window hides the reward too.
  const ThemedWindow reward = BuildPrizeReward(layout, window.root->transform(), prizeText);
  // Starts hidden; the manager gets this object as rewardObject, along with its close button.
  reward.root->SetActive(false);

  // Beside the window, not in it: the hour keeps being counted while the window is closed.
  GameObject* manager = GameObject::Create("FreePrize", canvas);
  manager->AddComponentWith<FreePrize::FreePrizeManager>([&](FreePrize::FreePrizeManager& f) {
    f.imageBackground = gaugeBackground;
    f.freePrizeIcon = gaugeIcon;
    f.timeRewardText = timeText;
    f.rewardObject = reward.root;
    f.getRewardButton = claim;
    f.getMoneyButton = video;
    f.prizeText = prizeText;
    f.closePrizeMenuButton = reward.close;
  });
  // Hidden once the manager has its widgets. Opening and closing are wired later, in
  // BuildNavigation.
  window.root->SetActive(false);
  w.freePrizeWindow = window.root;
}

GameObject* BuildLoadingScreen(const SceneLayout& layout, Transform* canvas, engine::Image*& bar) {
  GameObject* screen = UiFactory::Panel("LoadingScreen", canvas, UiFactory::Stretched(), layout.Colour("colour"));
  LayoutText(layout.Child("caption"), screen->transform(), "Caption");
  LayoutImage(layout.Child("barBackground"), screen->transform(), "BarBackground");
  bar = LayoutImage(layout.Child("bar"), screen->transform(), "Bar");
  // A horizontally filled image shows the part given by its fill amount, so the bar starts empty
  // at 0 and grows as that amount rises.
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0);
  // Hidden until it is needed; the scene loader receives both the screen and the bar.
  screen->SetActive(false);
  return screen;
}

// Copies its pointers out of the collected widgets, so it must run after the main and free prize
// windows have been built.
void BuildNavigation(Transform* canvas, const MenuWidgets& w) {
  GameObject* navigation = GameObject::Create("Navigation", canvas);
  GameObject* main = GameObject::Create("MainWindowElement", navigation->transform());
  // Kept in a variable because the controller below needs it as the element to start from.
  auto* mainElement = main->AddComponentWith<NavigationElement>([&](NavigationElement& e) {
    e.element = w.mainWindow;
    e.closeAllOtherWindows = true;
  });
  GameObject* prize = GameObject::Create("FreePrizeElement", navigation->transform());
  prize->AddComponentWith<BackButtonNavigationElement>([&](BackButtonNavigationElement& e) {
    e.element = w.freePrizeWindow;
    e.closeAllOtherWindows = true;
    // The prize button in the main window opens this element and the window's close button leaves
    // it, so neither needs a listener here.
    e.openButtons = {w.freePrizeButton};
    e.backButton = w.freePrizeBack;
  });
  navigation->AddComponentWith<NavigationController>([&](NavigationController& c) { c.startElement = mainElement; });
}

}  // namespace

void BuildMenuScene(engine::Scene&) {
  const SceneLayout layout = SceneLayout::LoadScene("menu");
  engine::Canvas* canvas = UiFactory::Canvas("MenuCanvas", 0);
  Transform* root = canvas->transform();
  // Made first, so that it lies behind the windows that follow on the same canvas.
  UiFactory::Panel("Background", root, UiFactory::Stretched(), layout.Child("background").Colour("colour"));

  MenuWidgets w;
  BuildMainWindow(layout.Child("mainWindow"), root, w);
  BuildSettingsPanel(layout.Child("settingsPanel"), root, w);
  BuildFreePrizeWindow(layout.Child("freePrizeWindow"), root, w);
  engine::Image* bar = nullptr;
  // Comes after the windows so that it is drawn over them, and hands back its bar for the loader.
  GameObject* loading = BuildLoadingScreen(layout.Child("loadingScreen"), root, bar);
  BuildNavigation(root, w);

  // The menu's own sound player, for its buttons.
  GameObject::Create("SoundController")->AddComponentWith<Sound::SoundController>([](Sound::SoundController& s) {
    s.AddSources(2);
    s.sounds = engine::AudioClipLibrary::All();
  });

  GameObject* loaderObject = GameObject::Create("SceneLoader", root);
  // The loader has to exist before the Menu component, which is given a pointer to it.
  auto* loader = loaderObject->AddComponentWith<Data::Levels::SceneLoader>([&](Data::Levels::SceneLoader& l) {
    l.loading = loading;
    l.loadingProgress = bar;
  });
  // Joins what the builders left behind: the play button with the loader, and the settings window
  // with the buttons that open and close it. The free prize window is absent here because the
  // navigation handles it.
  GameObject::Create("Menu", root)->AddComponentWith<Menu>([&](Menu& m) {
    m.playButton = w.playButton;
    m.settingsObject = w.settingsPanel;
    m.settings = w.settingsButton;
    m.closeSettings = w.closeSettings;
    m.loader = loader;
  });
}

}  // namespace Quorvane::Menu::Scenes
