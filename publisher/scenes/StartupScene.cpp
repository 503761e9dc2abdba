/*
 * Builds the objects of the start-up scene in code, taking positions, colours, font sizes, text
 * keys and delays from the layout. BuildStartupScene hands each part of the layout to its builder;
 * the builders create panels and buttons and store them in the fields of the controller that will
 * use them. The objects that carry controllers stay inactive while this goes on and are switched
 * on last, so a controller goes live with its references and settings in place. Buttons that are
 * not stored in a field are looked up later among their panel's children.
 */
#include "publisher/scenes/StartupScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "publisher/ShowADManager.h"
#include "publisher/TipTimer.h"
#include "publisher/ZevADManager.h"
#include "publisher/Zev_BgmManager.h"
#include "publisher/Zev_CanvasController.h"
#include "publisher/Zev_KuoZhan.h"
#include "publisher/Zev_PausePanelController.h"
#include "publisher/Zev_PausePanelManager.h"
#include "shared/MusicMood.h"
#include "shared/SceneLayout.h"
#include "shared/UiFactory.h"

using engine::GameObject;
using engine::Transform;
using Quorvane::Menu::Scenes::SceneLayout;
using Quorvane::Menu::Scenes::UiFactory;

namespace {

// A label: the text of the localization key the layout names under "text", or none (filled in at run time).
engine::Text* LayoutText(const SceneLayout& node, Transform* parent, const std::string& name) {
  // The key is optional: without it the label starts empty, but still takes its place, size and
  // colour from the layout.
  if (!node.Has("text"))
    return UiFactory::Text(name, parent, node.Rect(), "", node.Int("fontSize"), node.Colour("colour"));
  return UiFactory::KeyText(name, parent, node.Rect(), node.String("text"), node.Int("fontSize"),
                            node.Colour("colour"));
}

// The game's primary button, its caption the text of the layout's localization key.
engine::Button* LayoutButton(const SceneLayout& node, Transform* parent, const std::string& name) {
  return UiFactory::KeyButton(name, parent, node.Rect(), node.String("text"), node.Int("fontSize"));
}

// Builds the panel with the title and start button, and leaves it active, unlike the loading and
// pause panels of this canvas.
void BuildHomePanel(const SceneLayout& layout, Zev_CanvasController& c) {
  GameObject* panel = UiFactory::Panel("HomePanel", c.transform(), UiFactory::Stretched(), layout.Colour("colour"));
  const SceneLayout title = layout.Child("title");
  // The title is a fixed text and does not pass through the localization tables, unlike the
  // button's caption.
  UiFactory::Text("Title", panel->transform(), title.Rect(), "Quorvane", title.Int("fontSize"), title.Colour("colour"));
  c.StartButton = LayoutButton(layout.Child("startButton"), panel->transform(), "StartButton");
  c.HomePanel = panel;
}

void BuildLoadingPanel(const SceneLayout& layout, Zev_CanvasController& c) {
  GameObject* panel = UiFactory::Panel("LoadingPanel", c.transform(), UiFactory::Stretched(), layout.Colour("colour"));
  LayoutText(layout.Child("caption"), panel->transform(), "Caption");
  c.LoadingSlider = UiFactory::Slider("LoadingSlider", panel->transform(), layout.Child("slider").Rect(), 1, false);
  // Hidden from the start; the controller reaches it through LoadingPanel.
  panel->SetActive(false);
  c.LoadingPanel = panel;
}

// What closes the canvas's own pause panel is ours to choose: a card in the corner beside the menu's title,
// clear of every button of the menu and its settings, with a continue button; it holds nothing up, so the player may as
// well press Play at once.
void BuildCanvasPausePanel(const SceneLayout& layout, Zev_CanvasController& c) {
  GameObject* panel = UiFactory::Panel("PausePanel", c.transform(), layout.Rect(), layout.Colour("colour"));
  c._infoText = LayoutText(layout.Child("info"), panel->transform(), "InfoText");
  // Wrapping keeps a long text within the width of the card.
  c._infoText->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  engine::Button* resume = LayoutButton(layout.Child("continueButton"), panel->transform(), "ContinueButton");
  // The listener holds a Ref and not the bare pointer, so a click after the panel is destroyed
  // finds it empty and does nothing.
  engine::Ref<GameObject> toHide(panel);
  resume->onClick.AddPersistentListener([toHide] {
    if (toHide) toHide->SetActive(false);
  });
  panel->SetActive(false);
  c.PausePanel = panel;
}

void BuildTipTimer(const SceneLayout& layout, Transform* canvas) {
  // When the layout turns the timer off, neither the holder nor its panel is created.
  if (!layout.Bool("enabled")) return;
  // Created inactive and switched on at the end, once TipTimer has its button and both delays.
  GameObject* holder = GameObject::Create("TipTimer", canvas, false);
  UiFactory::Place(holder, UiFactory::Stretched());
  const SceneLayout panelLayout = layout.Child("panel");
  GameObject* panel =
      UiFactory::Panel("TipPanel", holder->transform(), panelLayout.Rect(), panelLayout.Colour("colour"));
  LayoutText(layout.Child("text"), panel->transform(), "TipText");
  engine::Button* confirm = LayoutButton(layout.Child("confirmButton"), panel->transform(), "ConfirmButton");
  // The lambda sets the fields as the component is added; it borrows `confirm` and `layout` by
  // reference, so it must not be kept beyond this function.
  holder->AddComponentWith<TipTimer>([&](TipTimer& t) {
    t.Confirm_btn = confirm;
    t.firstDelay = layout.Float("firstDelay");
    t.repeatDelay = layout.Float("repeatDelay");
  });
  holder->SetActive(true);
}

void BuildZevCanvas(const SceneLayout& layout) {
  engine::Canvas* canvas = UiFactory::Canvas(Zev_CanvasController::kObjectName, Zev_CanvasController::kSortingOrder);
  GameObject* root = canvas->gameObject();
  // The canvas is switched off before the controller is added, and on again only when its panels
  // are filled in. Adding the controller to an active canvas could start it with null panels.
  root->SetActive(false);
  auto* controller = root->AddComponent<Zev_CanvasController>();
  BuildHomePanel(layout.Child("homePanel"), *controller);
  BuildLoadingPanel(layout.Child("loadingPanel"), *controller);
  BuildCanvasPausePanel(layout.Child("pausePanel"), *controller);
  BuildTipTimer(layout.Child("tipTimer"), root->transform());
  root->SetActive(true);
}

void BuildMusic() {
  GameObject* object = GameObject::Create(Zev_BgmManager::kObjectName, false);
  Zev_KuoZhan::Zero(object->transform());
  // The source must not start by itself; when music plays is left to the manager added next.
  object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  auto* music = object->AddComponent<Zev_BgmManager>();
  // The menu's piece from the first note; the game's places and moods take over as they come.
  music->_backGroundMusic = Quorvane::Sound::MusicMood::ClipFor(Quorvane::Sound::MusicMood::Mood::Menu);
  // Switched on after the clip is set, so the manager does not go live without its music.
  object->SetActive(true);
}

// Builds the notice's panel and gives the manager the panel and its text. The button is not
// stored: TipButton finds it as a Button among the panel's children, so a second button added here
// could be picked instead.
void BuildTipPanel(const SceneLayout& layout, Zev_PausePanelManager& m) {
  const SceneLayout panelLayout = layout.Child("tipPanel");
  GameObject* panel = UiFactory::Panel("TipPanel", m.transform(), panelLayout.Rect(), panelLayout.Colour("colour"));
  engine::Text* text = LayoutText(layout.Child("tipText"), panel->transform(), "TipPanelText");
  text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  // A notice with more lines than the box holds runs on below it instead of being cut off.
  text->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
  LayoutButton(layout.Child("tipButton"), panel->transform(), "TipButton");
  m.TipPanel = panel;
  m.TipPanelText = text;
}

// Builds the panel that follows a closed notice. Neither panel is hidden here; the manager's Start
// does that after wiring their buttons.
void BuildManagerPausePanel(const SceneLayout& layout, Zev_PausePanelManager& m) {
  GameObject* panel =
      UiFactory::Panel("PausePanel", m.transform(), UiFactory::Stretched(), layout.Colour("pausePanelColour"));
  LayoutButton(layout.Child("pauseButton"), panel->transform(), "ContinueButton");
  // This component does the actual freezing: it stops time whenever the panel is enabled and
  // restores it when the panel is hidden.
  panel->AddComponent<Zev_PausePanelController>();
  // The assignment is needed, because the manager's fallback looks for a child called
  // "Zev_PausePanel" and this one is "PausePanel".
  m.PausePanel = panel;
}

void BuildPausePanelManager(const SceneLayout& layout) {
  engine::Canvas* canvas = UiFactory::Canvas(Zev_PausePanelManager::kObjectName, Zev_PausePanelManager::kSortingOrder);
  GameObject* root = canvas->gameObject();
  root->SetActive(false);
  auto* manager = root->AddComponent<Zev_PausePanelManager>();
  // Both values must be in place before the root is switched on, since the manager's Start reads
  // them once to schedule the first notice. A tipDelay of 20 puts that one at 30 s.
  manager->定时提示 = layout.Bool("timedTips");
  manager->TipDelay = layout.Int("tipDelay");
  BuildTipPanel(layout, *manager);
  BuildManagerPausePanel(layout, *manager);
  root->SetActive(true);
}

// Puts both advertisement components on one object, which is switched on when the two are
// attached.
void BuildAdManager() {
  GameObject* object = GameObject::Create("Zev_ADManager", false);
  object->AddComponent<ZevADManager>();
  object->AddComponent<ShowADManager>();
  object->SetActive(true);
}

}  // namespace

// The advertisement and music managers are built first, so they exist before the panels and the
// canvas go live. A builder gets only its own child of the layout, so the child names here must
// match the keys in the scene's file.
void BuildStartupScene(engine::Scene&) {
  const SceneLayout layout = SceneLayout::LoadScene("startup");
  BuildAdManager();
  BuildMusic();
  BuildPausePanelManager(layout.Child("pausePanelManager"));
  BuildZevCanvas(layout.Child("zevCanvas"));
}
