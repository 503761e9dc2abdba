/*
 * Checks that labels linked to the shared string tables follow the language, and that each
 * language gives its own name. The fixture writes two JSON tables to a temporary folder and loads
 * them into the process-wide Localization::Shared(), which the labels read. Its destructor loads
 * the default folder again, so later tests do not see these tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Labels linked to the shared tables, over two small tables of a folder of their own.
class LocalizedTextTest : public ::testing::Test {
 protected:
  LocalizedTextTest() {
    tables.Write("en.json", R"({"Play": "Play", "Volume": "Volume: "})");
    tables.Write("ru.json", R"({"Play": "Играть", "Volume": "Громкость: "})");
    Localization::Shared().Load(tables.Path(), "en", [](const char*) -> const char* { return nullptr; });
  }
  // The body runs before the members are destroyed, so the shared tables leave the temporary
  // folder while it still exists.
  ~LocalizedTextTest() override { Localization::Shared().Load(Localization::DefaultFolder(), "en"); }

  Text* Label(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<Text>();
  }

  test::TempFolder tables;
  Engine engine;
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
};

TEST_F(LocalizedTextTest, every_linked_label_follows_a_language_change_and_fixed_texts_stay) {
  Text* key = Label("Key", canvas->transform());
  key->SetTextKey("Play");
  Text* composed = Label("Composed", canvas->transform());
  int step = 7;
  // The label keeps the function and calls it again when the language changes, so the joined text
  // is rebuilt and not only looked up.
  composed->SetLocalized([&step] { return Localization::Shared().Get("Volume") + std::to_string(step); });
  Text* fixed = Label("Fixed", canvas->transform());
  fixed->SetText("Quorvane");
  // Built while the window is hidden: it has not woken up when the language changes.
  GameObject* hidden = GameObject::Create("Hidden", canvas->transform(), false);
  Text* asleep = Label("Asleep", hidden->transform());
  asleep->SetTextKey("Play");
  engine.Step();
  EXPECT_EQ(key->text(), "Play");
  EXPECT_EQ(composed->text(), "Volume: 7");

  Localization::Shared().SetLanguage("ru");
  // No engine step in between: labels already awake change inside SetLanguage itself.
  EXPECT_EQ(key->text(), "Играть");
  EXPECT_EQ(composed->text(), "Громкость: 7");
  EXPECT_EQ(fixed->text(), "Quorvane");
  hidden->SetActive(true);
  engine.Step();
  EXPECT_EQ(asleep->text(), "Играть");

  key->SetText("3");  // a fixed text ends the link
  Localization::Shared().SetLanguage("en");
  EXPECT_EQ(key->text(), "3");
  // Awake by now, this label follows at once like the others.
  EXPECT_EQ(asleep->text(), "Play");
}

TEST_F(LocalizedTextTest, each_language_is_named_as_its_own_table_names_it) {
  tables.Write("en.json", R"({"Play": "Play", "Volume": "Volume: ", "LanguageName": "English"})");
  tables.Write("ru.json", R"({"Play": "Играть", "Volume": "Громкость: ", "LanguageName": "Русский"})");
  // Loaded again because the fixture's constructor had read the tables before they carried a
  // LanguageName.
  Localization::Shared().Load(tables.Path(), "en", [](const char*) -> const char* { return nullptr; });
  EXPECT_EQ(Localization::Shared().NameOf("ru"), "Русский");
  EXPECT_EQ(Localization::Shared().NameOf("en"), "English");
  EXPECT_EQ(Localization::Shared().NameOf("fr"), "fr");  // no such table
  // No Load follows, so the name has to come from the file as it is now, not from an earlier
  // answer.
  tables.Write("ru.json", R"({"Play": "Играть"})");
  EXPECT_EQ(Localization::Shared().NameOf("ru"), "ru");  // its table names none
}

}  // namespace
}  // namespace engine
