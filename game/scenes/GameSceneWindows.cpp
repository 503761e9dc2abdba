/*
 * Builds the game's canvas, the HUD and the windows from the layout tree and wires the finished
 * widgets to the components that drive them. Each builder reads its node of the layout, creates
 * widgets under a parent transform, then fills a controller's fields in a callback. What one
 * builder needs from another travels through GameSceneObjects, so order matters: BuildHud creates
 * the canvas the windows hang on and the pause and map buttons, and BuildWinScreen sets the window
 * that BuildLevelUpWindow wires. The player, hub, game time, scene loader and map camera are read
 * here but not created, so they have to be in place beforehand.
 */
#include <string>

#include "content/art/UiIcons.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "game/GUIComboCounter.h"
#include "game/GUIStarSprite.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/HUDController.h"
#include "game/LevelUpMenu.h"
#include "game/MapController.h"
#include "game/PauseState.h"
#include "game/Player.h"
#include "game/SaveNotice.h"
#include "game/scenes/GameSceneParts.h"
#include "shared/GUITextFadeOut.h"
#include "shared/SceneLoader.h"
#include "shared/UiFactory.h"
#include "world/FoodController.h"

namespace Quorvane::Game::GameScene {

using engine::GameObject;
using engine::Transform;
using Menu::Scenes::UiFactory;

namespace {

// Layout texts are localization keys; a few are symbols ("X", "II") that no table holds and show as they are.
bool IsKey(const std::string& text) { return engine::Localization::Shared().Has(text); }
// Returns finished text: the table's entry for a known key, or the argument unchanged. LayoutText
// and LayoutButton don't use it, since they pass the key itself on to the Key variants of the
// factory calls.
std::string Tr(const std::string& key) { return IsKey(key) ? engine::Localization::Shared().Get(key) : key; }

// "align" is "left" or "right" for a label that grows from one side (counters beside their icons).
engine::TextAnchor Alignment(const Layout& node) {
  // A node without "align" is centred, and so is one whose value is neither "left" nor "right", so
  // a misspelt value shows up as centred text.
  if (!node.Has("align")) return engine::TextAnchor::MiddleCenter;
  const std::string align = node.String("align");
  return align == "left"    ? engine::TextAnchor::MiddleLeft
         : align == "right" ? engine::TextAnchor::MiddleRight
                            : engine::TextAnchor::MiddleCenter;
}

// Creates a label from its node. "text" may be left out, as suits a label whose content a
// component supplies; "fontSize" and "colour" are read on both paths.
engine::Text* LayoutText(const Layout& node, Transform* parent, const std::string& name) {
  const std::string text = node.Has("text") ? node.String("text") : "";
  if (IsKey(text))
    return UiFactory::KeyText(name, parent, node.Rect(), text, node.Int("fontSize"), node.Colour("colour"),
                              Alignment(node));
  return UiFactory::Text(name, parent, node.Rect(), text, node.Int("fontSize"), node.Colour("colour"), Alignment(node));
}

// A button of the theme: primary unless the layout says "style": "secondary".
engine::Button* LayoutButton(const Layout& node, Transform* parent, const std::string& name) {
  // Unlike LayoutText this reads "text" without asking for it first, so a button's node is
  // expected to have one. A symbol such as "II" has no table entry and takes the plain Button
  // path.
  const std::string text = node.String("text");
  engine::Button* button = IsKey(text) ? UiFactory::KeyButton(name, parent, node.Rect(), text, node.Int("fontSize"))
                                       : UiFactory::Button(name, parent, node.Rect(), text, node.Int("fontSize"));
  // Has comes first so that String isn't asked for a missing entry. A value other than "secondary"
  // gives the primary role.
  const bool secondary = node.Has("style") && node.String("style") == "secondary";
  engine::UiTheme::StyleButton(
      *button, secondary ? engine::UiTheme::ButtonRole::Secondary : engine::UiTheme::ButtonRole::Primary);
  return button;
}

// The title style is applied to the finished label, so whatever StyleTitle sets takes precedence
// over the layout's values.
engine::Text* WindowTitle(const Layout& node, Transform* panel) {
  engine::Text* title = LayoutText(node, panel, "Title");
  engine::UiTheme::StyleTitle(*title);
  return title;
}

engine::Image* LayoutImage(const Layout& node, Transform* parent, const std::string& name) {
  return UiFactory::Image(name, parent, node.Rect(), node.Colour("colour"));
}

// A window: a shade over the whole screen that takes the presses meant for what lies beneath, with the
// window's panel in it. Hidden until its component shows it.
GameObject* WindowRoot(const Layout& layout, Transform* canvas, const std::string& name, Transform*& panel) {
  // The caller gets two things: the returned root, which is what a controller shows and hides, and
  // through the reference parameter the panel's transform, which is the parent for the window's
  // content. Nothing here calls SetActive, so a builder that wants the window off from the start
  // does that itself.
  GameObject* root = UiFactory::Panel(name, canvas, UiFactory::Stretched(), engine::UiTheme::Current().shade);
  UiFactory::LiftAsWindow(root);
  // The panel is a child of the shade, so switching the root off takes both away. The layout gives
  // the panel's rectangle; its colour comes from the theme.
  engine::Image* image =
      UiFactory::Image("Panel", root->transform(), layout.Child("panel").Rect(), engine::UiTheme::Current().panel);
  engine::UiTheme::StylePanel(*image);
  panel = image->transform();
  return root;
}

// A bar that shows a value through its fill amount while its rectangle stays as laid out. Health,
// energy and loading progress use it; the experience bar moves an anchor instead.
engine::Image* FilledBar(const Layout& node, Transform* parent, const std::string& name) {
  engine::Image* bar = LayoutImage(node, parent, name);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillOrigin(0);
  // The bar is for display, so it must not catch presses meant for what lies under it.
  bar->SetRaycastTarget(false);
  return bar;
}

engine::Image* Star(const Layout& node, Transform* panel, const std::string& name) {
  engine::Image* star = LayoutImage(node, panel, name);
  engine::Sprite sprite;
  sprite.name = sprite.textureName = StarSpriteName();
  star->SetSprite(sprite);
  // Keeps the star in proportion even if the layout gives it a rectangle that isn't square.
  star->SetPreserveAspect(true);
  return star;
}

// Sets all three pointers, which the callers declare without a value, so it has to run before they
// are read. The star nodes sit directly under the window's node, beside "panel", though the images
// become children of the panel.
void Stars(const Layout& layout, Transform* panel, engine::Image*& s1, engine::Image*& s2, engine::Image*& s3) {
  s1 = Star(layout.Child("star1"), panel, "Star1");
  s2 = Star(layout.Child("star2"), panel, "Star2");
  s3 = Star(layout.Child("star3"), panel, "Star3");
}

// A component on an object of its own that stays active, so it can show and hide its window.
template <class T, class Init>
T* Controller(const std::string& name, Transform* canvas, Init&& init) {
  // The callbacks passed in capture the builders' locals by reference, so they must run during
  // this call and not be kept for later. The component is returned for callers that wire it
  // further, as BuildMessageWindow does.
  return GameObject::Create(name, canvas)->AddComponentWith<T>(std::forward<Init>(init));
}

// Takes the whole layout as well as the HUD's node, because the combo cooldown is stored under
// "hub" while the widgets are under "hud".
void BuildScoreDisplay(const Layout& layout, const Layout& hud, Transform* root) {
  LayoutText(hud.Child("scoreLabel"), root, "ScoreLabel");
  engine::Text* total = LayoutText(hud.Child("totalScores"), root, "TotalScores");
  engine::Image* combo = LayoutImage(hud.Child("comboHit"), root, "ComboHit");
  combo->SetRaycastTarget(false);
  // Both combo labels are children of the combo image, so their rectangles are relative to it and
  // they vanish with it when its object is switched off.
  engine::Text* comboStatic = LayoutText(hud.Child("comboTextStatic"), combo->transform(), "ComboStatic");
  engine::Text* comboCount = LayoutText(hud.Child("comboText"), combo->transform(), "ComboCount");
  const float cooldown = layout.Child("hub").Float("comboCooldown");
  Controller<GUIComboCounter>("ComboCounter", root, [&](GUIComboCounter& c) {
    c.totalScores = total;
    c.comboTextStatic = comboStatic;
    c.comboCooldown = cooldown;
    c.comboText = comboCount;
    c.comboHitGameobject = combo->gameObject();
    c.comboHitImage = combo;
  });
}

}  // namespace

void BuildHud(const Layout& layout, GameSceneObjects& o) {
  o.canvas = UiFactory::Canvas("GameCanvas", 0)->transform();
  const Layout hud = layout.Child("hud");
  GameObject* root = GameObject::Create("HUD", o.canvas);
  UiFactory::Place(root, UiFactory::Stretched());
  UiFactory::KeepInSafeArea(root);  // what the HUD anchors to the screen's edges stays in sight
  Transform* r = root->transform();

  // The back plates are created before their fills so that the fills are drawn over them.
  LayoutImage(hud.Child("healthBack"), r, "HealthBack")->SetRaycastTarget(false);
  engine::Image* health = FilledBar(hud.Child("healthFill"), r, "Health");
  LayoutImage(hud.Child("energyBack"), r, "EnergyBack")->SetRaycastTarget(false);
  engine::Image* energy = FilledBar(hud.Child("energyFill"), r, "Energy");
  // The experience fill is a child of its plate, unlike the health and energy fills, so that its
  // anchors are fractions of the plate's size.
  engine::Image* xpBack = LayoutImage(hud.Child("xpBack"), r, "XpBack");
  xpBack->SetRaycastTarget(false);
  engine::Image* xp =
      UiFactory::Image("Xp", xpBack->transform(), UiFactory::Stretched(), hud.Child("xpFill").Colour("colour"));
  xp->SetRaycastTarget(false);
  // With both anchors at x = 0 the fill starts without width of its own but spans the plate's full
  // height. Moving the right anchor to 0.25 makes it cover a quarter of the plate.
  xp->rectTransform()->SetAnchors({0, 0}, {0, 1});  // the HUD moves the right edge with the experience
  engine::Image* levelBadge = LayoutImage(hud.Child("levelBadge"), r, "LevelBadge");
  levelBadge->SetRaycastTarget(false);
  engine::Text* level = LayoutText(hud.Child("levelText"), levelBadge->transform(), "Level");
  engine::Image* coinIcon = LayoutImage(hud.Child("coinIcon"), r, "CoinIcon");
  coinIcon->SetRaycastTarget(false);
  Art::SetIcon(*coinIcon, "icon_coin");
  engine::Text* coins = LayoutText(hud.Child("coinsText"), r, "Coins");
  engine::Image* foodIcon = LayoutImage(hud.Child("foodIcon"), r, "FoodIcon");
  foodIcon->SetRaycastTarget(false);
  Art::SetIcon(*foodIcon, "icon_food");
  engine::Text* food = LayoutText(hud.Child("foodText"), r, "Food");
  engine::Text* timer = LayoutText(hud.Child("levelTimerText"), r, "LevelTimer");
  BuildScoreDisplay(layout, hud, r);
  // Both buttons are stored for later builders: BuildMapWindow and BuildPauseScreen hand them to
  // their controllers as the buttons that open the windows. Built any earlier, those controllers
  // would receive null.
  o.mapButton = LayoutButton(hud.Child("mapButton"), r, "MapButton");
  o.pauseButton = LayoutButton(hud.Child("pauseButton"), r, "PauseButton");
  Art::AddIcon(*o.mapButton, "icon_map");
  Art::AddIcon(*o.pauseButton, "icon_pause");

  // This component sits on the HUD root itself, not on an object of its own. It gets the
  // experience bar's RectTransform, since that bar is resized, but the health and energy images,
  // since those are filled.
  o.hud = root->AddComponentWith<HUDController>([&](HUDController& h) {
    h.xpBottomImageRectTransform = xp->rectTransform();
    h.levelTimerText = timer;
    h.foodText = food;
    h.coinsText = coins;
    h.healthImage = health;
    h.energyImage = energy;
    h.levelText = level;
    h.player = o.player;
  });

  engine::Button* pickUp = LayoutButton(hud.Child("pickUpFoodButton"), r, "PickUpFoodButton");
  engine::Button* eat = LayoutButton(hud.Child("eatFoodButton"), r, "EatFoodButton");
  o.foodController = Controller<FoodController>("FoodController", r, [&](FoodController& f) {
    f.pickUpFoodBtn = pickUp;
    f.eatFoodBtn = eat;
    f.player = o.player;
  });

  engine::Text* notice = LayoutText(hud.Child("notice"), r, "Notice");
  // The notice starts hidden. Its fade component lives on a separate object, so switching the
  // notice off doesn't switch off the component that handles it.
  notice->gameObject()->SetActive(false);
  Controller<GUITextFadeOut>("NoticeFade", r, [&](GUITextFadeOut& f) {
    f.textUI = notice;
    f.objectToFade = notice->gameObject();
  });
}

// Wires two ways back to the game, the labelled button and the panel's close button, as
// continueButton and continueButton2. The button that opens the screen comes from the HUD.
void BuildPauseScreen(const Layout& layout, GameSceneObjects& o) {
  const Layout pause = layout.Child("pauseScreen");
  Transform* panel = nullptr;
  GameObject* screen = WindowRoot(pause, o.canvas, "PauseScreen", panel);
  WindowTitle(pause.Child("title"), panel);
  engine::Button* resume = LayoutButton(pause.Child("continueButton"), panel, "ContinueButton");
  engine::Button* menu = LayoutButton(pause.Child("menuButton"), panel, "MenuButton");
  engine::Button* close = engine::UiTheme::CloseButton(panel);
  Controller<PauseState>("PauseState", o.canvas, [&](PauseState& p) {
    p.openPauseMenuButton = o.pauseButton;
    p.menuButton = menu;
    p.continueButton = resume;
    p.continueButton2 = close;
    p.sceneLoader = o.sceneLoader;
    p.gamePauseScreen = screen;
    p.timeController = o.gameTime;
  });
}

// Has no close button, unlike the pause screen: the controller is given restart and menu as the
// ways out.
void BuildGameOverScreen(const Layout& layout, GameSceneObjects& o) {
  const Layout over = layout.Child("gameOverScreen");
  Transform* panel = nullptr;
  GameObject* screen = WindowRoot(over, o.canvas, "GameOverScreen", panel);
  WindowTitle(over.Child("title"), panel);
  engine::Button* restart = LayoutButton(over.Child("restartButton"), panel, "RestartButton");
  engine::Button* menu = LayoutButton(over.Child("menuButton"), panel, "MenuButton");
  Controller<GameOverState>("GameOverState", o.canvas, [&](GameOverState& g) {
    g.game = o.hub;
    g.menuButton = menu;
    g.restartButton = restart;
    g.sceneLoader = o.sceneLoader;
    g.gameOverScreen = screen;
    g.gameTime = o.gameTime;
  });
}

void BuildWinScreen(const Layout& layout, GameSceneObjects& o) {
  const Layout win = layout.Child("winScreen");
  Transform* panel = nullptr;
  GameObject* screen = WindowRoot(win, o.canvas, "WinScreen", panel);
  WindowTitle(win.Child("title"), panel);
  engine::Image *s1, *s2, *s3;
  Stars(win, panel, s1, s2, s3);
  // The icon images aren't kept, because no component is given them; the texts beside them are, as
  // their values are filled in later.
  Art::SetIcon(*LayoutImage(win.Child("coinIcon"), panel, "CoinIcon"), "icon_coin");
  engine::Text* money = LayoutText(win.Child("moneyText"), panel, "Money");
  Art::SetIcon(*LayoutImage(win.Child("xpIcon"), panel, "XpIcon"), "icon_xp");
  engine::Text* xp = LayoutText(win.Child("xpText"), panel, "Xp");
  engine::Button* resume = LayoutButton(win.Child("resumeButton"), panel, "ResumeButton");
  screen->SetActive(false);
  // Shared for the level-up window's controller, which is wired to this screen as well as to its
  // own window.
  o.winMenu = screen;
  Controller<GameStateFinish>("WinState", o.canvas, [&](GameStateFinish& f) {
    f.winMenu = screen;
    f.time = o.gameTime;
    f.moneyText = money;
    f.xpText = xp;
    f.resumeButton = resume;
    f.resumeButtonRectTr = resume->GetComponent<engine::RectTransform>();
    f.star1 = s1;
    f.star2 = s2;
    f.star3 = s3;
  });
}

void BuildLevelUpWindow(const Layout& layout, GameSceneObjects& o) {
  const Layout up = layout.Child("levelUpWindow");
  Transform* panel = nullptr;
  GameObject* window = WindowRoot(up, o.canvas, "LevelUpWindow", panel);
  WindowTitle(up.Child("title"), panel);
  engine::Image *s1, *s2, *s3;
  Stars(up, panel, s1, s2, s3);
  engine::Text* message = LayoutText(up.Child("levelUpMessage"), panel, "LevelUpMessage");
  LayoutText(up.Child("nextLevelLabel"), panel, "NextLevelLabel");
  engine::Text* next = LayoutText(up.Child("nextLevelTextValue"), panel, "NextLevelValue");
  engine::Button* close = engine::UiTheme::CloseButton(panel);
  window->SetActive(false);
  Controller<LevelUpMenu>("LevelUpMenu", o.canvas, [&](LevelUpMenu& m) {
    // Copied as it stands at this moment, so it would be null if the win screen had not been built
    // yet.
    m.winmenu = o.winMenu;
    m.gameTime = o.gameTime;
    m.close = close;
    m.closeRectTr = close->GetComponent<engine::RectTransform>();
    m.levelUpMessage = message;
    m.nextLevelTextValue = next;
    m.lvlUpMenu = window;
    m.star1 = s1;
    m.star2 = s2;
    m.star3 = s3;
  });
}

// This window has a caption in place of a title; it is an ordinary layout label without the title
// style, and GameMessage receives it along with the message text.
void BuildMessageWindow(const Layout& layout, GameSceneObjects& o) {
  const Layout msg = layout.Child("messageWindow");
  Transform* panel = nullptr;
  GameObject* window = WindowRoot(msg, o.canvas, "MessageWindow", panel);
  engine::Text* caption = LayoutText(msg.Child("shortDescriptionText"), panel, "ShortDescription");
  engine::Text* text = LayoutText(msg.Child("messageText"), panel, "MessageText");
  engine::Button* close = engine::UiTheme::CloseButton(panel);
  window->SetActive(false);
  GameMessage* message = Controller<GameMessage>("GameMessage", o.canvas, [&](GameMessage& m) {
    m.messageObject = window;
    m.messageText = text;
    m.shortDescriptionText = caption;
    m.closeButton = close;
  });
  // SaveNotice is given no widgets, just the GameMessage component, which therefore has to be
  // created first.
  Controller<SaveNotice>("SaveNotice", o.canvas, [&](SaveNotice& n) { n.message = message; });
}

namespace {

// A row naming the map's markers by their colours.
void BuildMapLegend(const Layout& legend, Transform* panel) {
  GameObject* row = GameObject::Create("Legend", panel);
  UiFactory::Place(row, legend.Rect());
  const struct {
    const char* name;
    const char* key;
    engine::Color colour;
  } entries[] = {{"Player", "mapLegendPlayer", kMapPlayerColour},
                 {"Giver", "mapLegendGiver", kMapGiverColour},
                 {"Home", "mapLegendHome", kMapHomeColour},
                 {"Goal", "mapLegendGoal", kMapGoalColour}};
  // The row is split into four equal columns, so the divisor must match the number of entries.
  // Positions count from the row's centre: a row 800 wide gives columns of 200 starting at -400,
  // -200, 0 and 200.
  const float width = legend.Vec2("size").x / 4;
  float x = -legend.Vec2("size").x / 2;
  for (const auto& e : entries) {
    engine::Image* swatch = UiFactory::Image(std::string(e.name) + "Mark", row->transform(),
                                             UiFactory::At({x + 16, 0}, {20, 20}), e.colour);
    swatch->SetRaycastTarget(false);
    // Turns the square into a diamond. Its corners then reach about 14 units from the centre at x
    // + 16, so it stays within the column and clear of the label.
    swatch->transform()->SetLocalEulerAngles({0, 0, 45});
    // The label runs from x + 38 to 6 units before the next column: with a width of 200 its centre
    // is x + 116 and its size 156, giving x + 38 to x + 194. Columns must be wider than 44 for any
    // text to fit. Tr is needed because the plain Text call takes finished text, not a key.
    UiFactory::Text(std::string(e.name) + "Label", row->transform(),
                    UiFactory::At({x + 36 + (width - 40) / 2, 0}, {width - 44, 30}), Tr(e.key),
                    engine::UiTheme::Current().smallSize + 2, engine::UiTheme::Current().text,
                    engine::TextAnchor::MiddleLeft);
    x += width;
  }
}

}  // namespace

void BuildMapWindow(const Layout& layout, GameSceneObjects& o) {
  const Layout map = layout.Child("mapWindow");
  Transform* panel = nullptr;
  GameObject* window = WindowRoot(map, o.canvas, "MapWindow", panel);
  WindowTitle(map.Child("title"), panel);
  const Layout view = map.Child("view");
  // The viewport takes its place and size from "view", the scrolled area its size from "content";
  // there is something to scroll when the content is larger than the view.
  engine::ScrollRect* scroll = engine::UiFactory::CreateScrollView(
      "ScrollView", panel, view.Vec2("pos"), view.Vec2("size"), map.Child("content").Vec2("size"));
  engine::RectTransform* content = scroll->content();
  // The picture is put on the scrolled content itself, so it moves and resizes with it.
  auto* picture = content->gameObject()->AddComponent<engine::RawImage>();
  // Without a map camera the window is still built, but its picture gets no texture and the
  // controller a null camera. The camera's target texture must already exist here, as the picture
  // receives a plain pointer to it.
  if (o.mapCamera) picture->SetRenderTexture(o.mapCamera->targetTexture().get());
  engine::Button* close = engine::UiTheme::CloseButton(panel);
  // The legend belongs to the panel and not to the scrolled content, so it stays in place while
  // the map is moved.
  BuildMapLegend(map.Child("legend"), panel);
  Controller<MapController>("MapController", o.canvas, [&](MapController& m) {
    m.renderCamera = o.mapCamera;
    m.time = o.gameTime;
    m.mapGameobject = window;
    m.mapRect = panel->gameObject()->GetComponent<engine::RectTransform>();
    m.openButton = o.mapButton;
    m.closeButton = close;
    m.content = content;
    // The controller is given the viewport, not the ScrollRect, so together with the content it
    // has both rectangles that scrolling involves.
    m.skrollView = scroll->viewport();
  });
}

// Builds a plain full-screen panel in the layout's own colour instead of using WindowRoot, so it
// has no shade, inner panel or close button.
void BuildLoadingScreen(const Layout& layout, GameSceneObjects& o) {
  const Layout loading = layout.Child("loadingScreen");
  GameObject* screen = UiFactory::Panel("LoadingScreen", o.canvas, UiFactory::Stretched(), loading.Colour("colour"));
  LayoutText(loading.Child("caption"), screen->transform(), "Caption");
  LayoutImage(loading.Child("barBackground"), screen->transform(), "BarBackground");
  engine::Image* bar = FilledBar(loading.Child("bar"), screen->transform(), "Bar");
  bar->SetFillAmount(0);
  screen->SetActive(false);
  // No controller is created: the existing scene loader takes the screen and its bar directly.
  // Without a loader the screen is still built but stays hidden.
  if (o.sceneLoader) {
    o.sceneLoader->loading = screen;
    o.sceneLoader->loadingProgress = bar;
  }
}

}  // namespace Quorvane::Game::GameScene
