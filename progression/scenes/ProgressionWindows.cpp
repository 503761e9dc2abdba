/*
 * Builds the upgrade and achievement screens of the game scene and attaches the upgrade component
 * to the player. Each builder first registers its icons and row templates, then makes an inactive
 * window root with the controller on it, fills the controller's fields with the widgets, and
 * switches the root on last. Rows are not created here: the controllers get a container and a
 * template name, and the recipes registered under these names describe a row. The open buttons sit
 * on the canvas itself, outside the window root.
 */
#include <string>

#include "content/art/UiIcons.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "progression/achievements/AchievementController.h"
#include "progression/achievements/AchievementInfo.h"
#include "progression/scenes/ProgressionIcons.h"
#include "progression/scenes/ProgressionScenes.h"
#include "progression/scenes/WidgetBuilding.h"
#include "progression/upgrades/PlayerUpgrades.h"
#include "progression/upgrades/UpgradeController.h"
#include "progression/upgrades/UpgradeElement.h"
#include "shared/GUITextFadeOut.h"
#include "shared/UiFactory.h"

namespace Quorvane::Progression {

using engine::GameObject;
using engine::Vector2;
using Menu::Scenes::UiFactory;

namespace {

// Each name is used twice, to register a recipe and to tell a controller or row which one to use,
// so both sides must share the constant.
constexpr const char* kUpgradeRow = "UpgradeElement";
constexpr const char* kUpgradePip = "UpgradeIndicator";
constexpr const char* kAchievementRow = "AchievementInfo";

// A vertical list of fixed-size rows, top to bottom.
engine::VerticalLayoutGroup* RowList(GameObject* object, float spacing) {
  auto* list = object->AddComponent<engine::VerticalLayoutGroup>();
  list->spacing = spacing;
  list->childAlignment = engine::TextAnchor::UpperCenter;
  // The group only positions its children. If it controlled or stretched them, rows would lose the
  // size their template gives them and the scroll height worked out in BuildAchievementWindow
  // would no longer fit.
  list->childControlWidth = list->childControlHeight = false;
  list->childForceExpandWidth = list->childForceExpandHeight = false;
  return list;
}

// Open buttons lie under everything else on the canvas, so no window's panel is ever drawn beneath
// another window's button, whichever was built first.
engine::Button* OpenButton(const std::string& name, engine::Transform* canvas, const Layout& node) {
  engine::Button* button = ButtonFrom(name, canvas, node);
  button->transform()->SetAsFirstSibling();
  UiFactory::KeepInSafeArea(button->gameObject());
  return button;
}

void RegisterUpgradePip(const Layout& pip) {
  // The layout node is captured by value because the recipe outlives this call and may run after
  // the caller's node is gone.
  engine::Templates::Register(kUpgradePip, [pip](GameObject& root) {
    const Vector2 size = pip.Vec2("size");
    UiFactory::Place(&root, UiFactory::At({0, 0}, size));
    root.AddComponent<engine::Image>()->SetColor(pip.Colour("colour"));
    // Reports the pip's own size as its preferred size to the layout group of the row it is put
    // in.
    auto* fixed = root.AddComponent<engine::LayoutElement>();
    fixed->preferredWidth = size.x, fixed->preferredHeight = size.y;
    auto* filled = UiFactory::Image("Enabled", root.transform(), UiFactory::Stretched(), pip.Colour("filledColour"));
    // On a stretched rect the size delta is relative to the parent, so -6 leaves a border of 3 on
    // each side: a pip of 20 gets a filling of 14, and the base colour shows around it.
    RectTransform(filled)->SetSizeDelta({-6, -6});
    filled->SetRaycastTarget(false);
  });
}

void RegisterUpgradeRow(const Layout& row) {
  engine::Templates::Register(kUpgradeRow, [row](GameObject& root) {
    UiFactory::Place(&root, UiFactory::At({0, 0}, row.Vec2("size")));
    root.AddComponent<engine::Image>()->SetColor(row.Colour("colour"));
    auto* element = root.AddComponent<Menu::Upgrades::UpgradeElement>();
    engine::Transform* t = root.transform();
    element->avatar = ImageFrom("Icon", t, row.Child("icon"));
    element->nameText = TextFrom("Name", t, row.Child("name"), "", engine::TextAnchor::MiddleLeft);
    element->descriptionText = TextFrom("Description", t, row.Child("description"), "", engine::TextAnchor::UpperLeft);
    element->priceText = TextFrom("Price", t, row.Child("price"), "");
    element->buyButton = ButtonFrom("BuyButton", t, row.Child("buyButton"));
    const Layout pips = row.Child("pips");
    GameObject* pipRow = GameObject::Create("Pips", t);
    UiFactory::Place(pipRow, pips.Rect());
    auto* layout = pipRow->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = pips.Float("spacing");
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // The row holds no pips of its own. It gets the place for them and the name of their template,
    // which BuildUpgradeWindow registers before the screen goes live.
    element->indicatorContainer = pipRow->transform();
    element->indicatorTemplate = kUpgradePip;
  });
}

void RegisterAchievementRow(const Layout& row) {
  engine::Templates::Register(kAchievementRow, [row](GameObject& root) {
    UiFactory::Place(&root, UiFactory::At({0, 0}, row.Vec2("size")));
    root.AddComponent<engine::Image>()->SetColor(row.Colour("colour"));
    auto* info = root.AddComponent<Data::Achievement::AchievementInfo>();
    engine::Transform* t = root.transform();
    info->avatar = ImageFrom("Icon", t, row.Child("icon"));
    info->achiveName = TextFrom("Name", t, row.Child("name"), "", engine::TextAnchor::MiddleLeft);
    info->description = TextFrom("Description", t, row.Child("description"), "", engine::TextAnchor::UpperLeft);
    info->currentValuesText = TextFrom("Progress", t, row.Child("progress"), "");
    info->checkMark = ImageFrom("CheckMark", t, row.Child("checkMark"))->gameObject();
    info->checkMark->SetActive(false);
    const Layout button = row.Child("button");
    info->buttonImage = ImageFrom("ClaimButton", t, button);
    // The button goes on the object of the image just made, so the picture that changes colour is
    // also the one that takes the press.
    info->achieveButton = info->buttonImage->gameObject()->AddComponent<engine::Button>();
    info->buttonColorWhenNotAcquiredAchieve = button.Colour("claimColour");
    // The reward text is a child of the button and the claim label a child of the reward text, so
    // hiding the reward object hides both and leaves the button standing.
    info->rewardText = TextFrom("Reward", info->buttonImage->transform(), row.Child("reward"), "");
    info->rewardGO = info->rewardText->gameObject();
    // Says what the golden button does; it shows and hides with the reward.
    const Layout claim = row.Child("claimLabel");
    TextFrom("Claim", info->rewardText->transform(), claim, L(claim.String("text")));
  });
}

// A shade over the screen behind the panel, shown while the panel is, so the HUD beneath takes no presses.
void Shade(GameObject* root, engine::Image* panel) {
  engine::Image* shade =
      UiFactory::Image("Shade", root->transform(), UiFactory::Stretched(), engine::UiTheme::Current().shade);
  // The shade is created after the panel and would be drawn over it. Taking the panel's index
  // pushes the panel one place up: with the panel at 0 and the shade at 1, the shade ends at 0 and
  // the panel at 1. The panel must therefore already be under the root when this is called.
  shade->transform()->SetSiblingIndex(panel->transform()->GetSiblingIndex());
  shade->gameObject()->SetActive(false);  // the panel starts hidden; its backdrop follows it from then on
  panel->gameObject()->AddComponent<engine::Backdrop>()->backdrop = shade->gameObject();
}

}  // namespace

Menu::Upgrades::UpgradeController* BuildUpgradeWindow(engine::Transform* canvas) {
  const Layout layout = GameSceneLayout().Child("upgradeWindow");
  RegisterProgressionIcons();
  RegisterUpgradePip(layout.Child("row").Child("pip"));
  RegisterUpgradeRow(layout.Child("row"));

  GameObject* root = GameObject::Create("UpgradeWindow", canvas, false);
  UiFactory::Place(root, UiFactory::Stretched());
  UiFactory::LiftAsWindow(root);
  // The controller sits on the root and not on the panel, so it stays active while the panel is
  // closed.
  auto* screen = root->AddComponent<Menu::Upgrades::UpgradeController>();
  screen->openButton = OpenButton("UpgradeOpenButton", canvas, layout.Child("openButton"));
  Art::AddIcon(*screen->openButton, "icon_upgrades");

  engine::Image* panel = ImageFrom("Panel", root->transform(), layout.Child("panel"));
  engine::UiTheme::StylePanel(*panel);
  screen->upgradeGameobject = panel->gameObject();
  Shade(root, panel);
  screen->upgradeRect = RectTransform(panel);
  engine::Transform* p = panel->transform();
  engine::UiTheme::StyleTitle(*TextFrom("Title", p, layout.Child("title"), L(layout.Child("title").String("text"))));
  Art::SetIcon(*ImageFrom("CoinIcon", p, layout.Child("coinIcon")), "icon_coin");
  screen->moneyText = TextFrom("Coins", p, layout.Child("moneyText"), "", engine::TextAnchor::MiddleLeft);
  screen->closeButton = engine::UiTheme::CloseButton(p);

  const Layout rows = layout.Child("rows");
  GameObject* list = GameObject::Create("Rows", p);
  // This list has a fixed rect and does not scroll, unlike the achievements: the layout has to
  // leave enough room for every upgrade in the catalogue.
  UiFactory::Place(list, rows.Rect());
  RowList(list, rows.Float("spacing"));
  screen->container = list->transform();
  screen->upgradeTemplate = kUpgradeRow;

  // The panel is switched off before the root is switched on, so the controller wakes with all its
  // fields set and the window closed.
  panel->gameObject()->SetActive(false);
  root->SetActive(true);
  return screen;
}

Data::Achievement::AchievementController* BuildAchievementWindow(engine::Transform* canvas) {
  const Layout layout = GameSceneLayout().Child("achievementWindow");
  RegisterProgressionIcons();
  const Layout row = layout.Child("row");
  RegisterAchievementRow(row);

  GameObject* root = GameObject::Create("AchievementWindow", canvas, false);
  UiFactory::Place(root, UiFactory::Stretched());
  UiFactory::LiftAsWindow(root);
  auto* screen = root->AddComponent<Data::Achievement::AchievementController>();
  screen->openButton = OpenButton("AchievementOpenButton", canvas, layout.Child("openButton"));
  Art::AddIcon(*screen->openButton, "icon_awards");
  // As a child of the open button the marker can be seen while the window is closed. It ignores
  // presses, so one that lands on it still reaches the button.
  engine::Image* alarm = ImageFrom("NewAchievement", screen->openButton->transform(), layout.Child("alarm"));
  alarm->SetRaycastTarget(false);
  screen->newAchievementAlarm = alarm->gameObject();
  // Placed under the root and not the panel, so an announcement can show while the panel is
  // closed.
  screen->message = FadingLine("Message", root->transform(), layout.Child("message"), /*backed=*/true);

  engine::Image* panel = ImageFrom("Panel", root->transform(), layout.Child("panel"));
  engine::UiTheme::StylePanel(*panel);
  screen->achievementPanel = panel->gameObject();
  Shade(root, panel);
  screen->rectAchievement = RectTransform(panel);
  engine::Transform* p = panel->transform();
  engine::UiTheme::StyleTitle(*TextFrom("Title", p, layout.Child("title"), L(layout.Child("title").String("text"))));
  screen->closeButton = engine::UiTheme::CloseButton(p);
  screen->message->transform()->SetAsLastSibling();  // the notice reads over the open panel

  // Every achievement gets a row; the list scrolls when they do not fit.
  const Layout rows = layout.Child("rows");
  const Vector2 rowSize = row.Vec2("size");
  const float spacing = rows.Float("spacing");
  // Without a hub or catalogue the count stays 0 and the window opens with an empty list.
  int count = 0;
  if (auto* hub = Data::GameData::Instance(); hub && hub->achievementData)
    count = static_cast<int>(hub->achievementData->achievements.size());
  const Vector2 listSize = rows.Vec2("size");
  // There is one gap fewer than there are rows: 5 rows of 80 with a spacing of 10 need 400 + 40 =
  // 440. With no rows the gaps must be left out, or the height would come out as minus one
  // spacing.
  const float contentHeight = count * rowSize.y + (count > 0 ? (count - 1) * spacing : 0.f);
  engine::ScrollRect* scroll =
      engine::UiFactory::CreateScrollView("Rows", p, rows.Vec2("pos"), listSize, {listSize.x, contentHeight});
  scroll->SetHorizontal(false);
  // The rows are laid out on the moving content, with the same spacing that went into its height.
  // The height is set once here, so it holds for the number of achievements known at build time.
  RowList(scroll->content()->gameObject(), spacing);
  screen->container = scroll->content()->transform();
  screen->achievementElementTemplate = kAchievementRow;

  panel->gameObject()->SetActive(false);
  // As in the upgrade window, this comes last: the template, the container and the widgets are all
  // in place when the controller wakes.
  root->SetActive(true);
  return screen;
}

// Calling this again for the same player returns the component it already has, so the upgrades are
// not attached twice. A null player gives null.
Menu::Upgrades::PlayerUpgrades* AttachPlayerUpgrades(GameObject* playerObject) {
  if (!playerObject) return nullptr;
  if (auto* existing = playerObject->GetComponent<Menu::Upgrades::PlayerUpgrades>()) return existing;
  return playerObject->AddComponent<Menu::Upgrades::PlayerUpgrades>();
}

}  // namespace Quorvane::Progression
