/*
 * Checks the four components that turn the key held by a text node into its localised text. A
 * component is added below the text node, or pointed at another text through its field, and acts
 * when the first Frame starts it: it looks the key up in the German table and applies the font
 * settings listed for German. Texts, fields and settings must therefore be in place before that
 * Frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "game/services/Localisation.h"
#include "game/services/LocalisedString.h"
#include "game/services/LocalisedTmp.h"
#include "game/services/LocalisedUIText.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

using engine::TextRenderer;
using engine::UiText;

// A world with a German table loaded from a folder of its own.
class LocalisedTextTest : public ::testing::Test {
 protected:
  // The folder name holds only the process id, so the tests of one program use the same folder in
  // turn, each creating and removing it. German is the only file and has just two keys; any other
  // key misses.
  LocalisedTextTest()
      : root_(fs::temp_directory_path() / ("velvoria-localised-" + std::to_string(::getpid()))),
        loader_(root_) {
    fs::create_directories(root_ / "Localisation");
    std::ofstream(root_ / "Localisation" / "German.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n"
           "  <string name=\"Play\">Spielen</string>\n"
           "  <string name=\"Goal\">Ziel</string>\n"
           "</strings>\n";
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader_);
    Localisation::SetLanguageSource([] { return std::string("German"); });
  }
  // Forgets the loaded German table, so that tests of other files in the same program do not start
  // with it. The removal reports errors without throwing, as a destructor must not throw.
  ~LocalisedTextTest() override {
    Localisation::Reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Steps the world once by the manual clock's ticks, so no test waits for real time.
  void Frame() { world_.Step(clock_.NextFrameTicks()); }
  engine::Node& Scene() { return world_.SceneRoot(); }

  // Must stay before loader_, which is initialised from it.
  fs::path root_;
  engine::ResourceLoader loader_;
  engine::World world_;
  engine::ManualClock clock_;
};

TEST_F(LocalisedTextTest, ReplacesTheKeyByItsTextWhenTheObjectStarts) {
  auto& world = Scene().AddChild<TextRenderer>("label", "Play");
  world.AddChild<LocalisedString>();
  auto& ui = Scene().AddChild<UiText>("button", "Play");
  ui.AddChild<LocalisedUIText>();
  auto& rich = Scene().AddChild<TextRenderer>("rich", "Goal");
  rich.AddChild<LocalisedTmp>();
  auto& richUi = Scene().AddChild<UiText>("richUi", "Goal");
  richUi.AddChild<LocalisedTmpUI>();

  EXPECT_EQ(world.text, "Play");  // nothing happens before the start
  Frame();
  EXPECT_EQ(world.text, "Spielen");
  EXPECT_EQ(ui.text, "Spielen");
  EXPECT_EQ(rich.text, "Ziel");
  EXPECT_EQ(richUi.text, "Ziel");
  // "Spielen" is not a key, so a second lookup would turn the text into "Unknown string".
  Frame();  // acts once: the localised text is not looked up again as a key
  EXPECT_EQ(world.text, "Spielen");
  EXPECT_EQ(ui.text, "Spielen");
}

TEST_F(LocalisedTextTest, AMissingKeyShowsUnknownString) {
  auto& ui = Scene().AddChild<UiText>("button", "NoSuchKey");
  ui.AddChild<LocalisedUIText>();
  // An empty text is looked up like any other key and misses; it is not skipped.
  auto& world = Scene().AddChild<TextRenderer>("label", "");
  world.AddChild<LocalisedString>();
  Frame();
  EXPECT_EQ(ui.text, "Unknown string");
  EXPECT_EQ(world.text, "Unknown string");
}

TEST_F(LocalisedTextTest, EachComponentActsOnlyOnItsKindOfText) {
  // World-space components leave interface texts alone and the other way round; on a node that is
  // not a text at all they do nothing.
  auto& ui = Scene().AddChild<UiText>("ui", "Play");
  // "Play" is a known key, so a component acting on the wrong kind of text would show as
  // "Spielen".
  ui.AddChild<LocalisedString>();
  ui.AddChild<LocalisedTmp>();
  auto& world = Scene().AddChild<TextRenderer>("world", "Play");
  world.AddChild<LocalisedUIText>();
  world.AddChild<LocalisedTmpUI>();
  // For the plain node the check is that the frame runs through; it has no text to compare.
  auto& plain = Scene().AddChild<engine::Node>("plain");
  plain.AddChild<LocalisedString>();
  plain.AddChild<LocalisedUIText>();
  Frame();
  EXPECT_EQ(ui.text, "Play");
  EXPECT_EQ(world.text, "Play");
}

TEST_F(LocalisedTextTest, ATextFieldPointsTheComponentAtAnotherText) {
  auto& target = Scene().AddChild<TextRenderer>("target", "Goal");
  // The holder has no text of its own, so the components can only reach their texts through the
  // fields.
  auto& holder = Scene().AddChild<engine::Node>("holder");
  holder.AddChild<LocalisedString>().CurrentTextMesh = &target;
  auto& uiTarget = Scene().AddChild<UiText>("uiTarget", "Play");
  holder.AddChild<LocalisedUIText>().CurrentText = &uiTarget;
  Frame();
  EXPECT_EQ(target.text, "Ziel");
  EXPECT_EQ(uiTarget.text, "Spielen");
}

TEST_F(LocalisedTextTest, FontSettingsApplyOnlyForTheCurrentLanguageAndTheLastMatchWins) {
  auto& label = Scene().AddChild<TextRenderer>("label", "Play");
  label.size = 0.5f;
  label.font = "Scene Font";
  auto& localised = label.AddChild<LocalisedString>();
  // The entries apply in order. German first gives size 40 and "First German", then 60 replaces
  // the size while the empty font leaves the name. Sizes are in hundredths of the renderer's unit:
  // 60 becomes 0.6.
  localised.AdditionalSettingForLanguages = {
      {Languages::Russian, 90, "Russian Font"},
      {Languages::German, 40, "First German"},
      {Languages::Japanese, 20, "Japanese Font"},
      {Languages::German, 60, ""},  // size only: the font of the earlier entry stays
  };
  auto& button = Scene().AddChild<UiText>("button", "Play");
  button.font = "Scene Font";
  auto& uiLocalised = button.AddChild<LocalisedUIText>();
  // These entries have a font but no size, so the button's size stays as it was. "German Two"
  // replaces "German One", and the empty last entry does not clear it.
  uiLocalised.AdditionalSettingForUIText = {
      {Languages::German, "German One"},
      {Languages::Thai, "Thai Font"},
      {Languages::German, "German Two"},
      {Languages::German, ""},  // no font named: changes nothing
  };
  Frame();
  EXPECT_FLOAT_EQ(label.size, 0.6f);
  EXPECT_EQ(label.font, "First German");
  EXPECT_EQ(button.font, "German Two");
  EXPECT_FLOAT_EQ(button.size, 40.0f);
}

TEST_F(LocalisedTextTest, SettingsForOtherLanguagesChangeNothing) {
  auto& label = Scene().AddChild<TextRenderer>("label", "Play");
  label.size = 0.5f;
  // The entry would give size 0.9 if it were applied, well away from the 0.5 set above.
  label.AddChild<LocalisedString>().AdditionalSettingForLanguages = {
      {Languages::English, 90, "English Font"}};
  auto& button = Scene().AddChild<UiText>("button", "Play");
  // Unknown is matched like any other language and is not a setting for every language.
  button.AddChild<LocalisedUIText>().AdditionalSettingForUIText = {{Languages::Unknown, "Fallback Font"}};
  Frame();
  EXPECT_FLOAT_EQ(label.size, 0.5f);
  EXPECT_EQ(label.font, "");
  EXPECT_EQ(button.font, "");
  // The text is localised even when no setting matches.
  EXPECT_EQ(label.text, "Spielen");
}

}  // namespace
}  // namespace velvoria
