/*
 * Checks the shipped translation files against the language table, the keys the code asks for, and
 * the English texts. LoadAll finds and reads one file for each real language, Files parses them
 * once and keeps them for the whole run, and the tests compare those shared tables. English is the
 * reference: the other files must have the same keys and the same placeholders. A missing or
 * broken file does not stop the loading; it stays in the list with empty fields, so that a test
 * can report it by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ResourceLoader.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"

namespace velvoria {
namespace {

// Keys the game's code asks for by name (texts placed in scenes add further keys).
const char* const kCodeKeys[] = {
    "Level",
    "Score",
    "HighScore",
    "Moves",
    "LevelQuit",
    "LoseOneLife",
    "Help1",
    "Help2",
    "Help3",
    "Help4",
    "Help5",
    "Help6",
    "Help7",
    "Tutorial_1_1",
    "Tutorial_1_2",
    "Tutorial_1_3",
    "Tutorial_1_4",
    "Tutorial_1_5",
    "Tutorial_1_6",
    "Tutorial_2_1",
    "Tutorial_2_2",
    "Tutorial_3_1",
    "Tutorial_3_2",
    "Tutorial_3_3",
    "Tutorial_3_4",
    "Tutorial_4_1",
    "Tutorial_5_1",
    "Tutorial_5_2",
    "Tutorial_120_1",
    "Tutorial_120_2",
    "Tutorial_120_3",
    "Tutorial_120_4",
    "Tutorial_120_5",
    "OneStarMission",
    "SubstratesMission",
    "ButterfliesMission",
    "CollectMission",
    "TriggerSpecialMission",
    "DrugMission",
    "DestroyRunesMission",
    "CompleteLevels",
    "CollectStars",
    "ScorePoints",
    "CombineStones",
    "ChooseBooster",
    "NoBoosters",
    "AddMovesDescr",
    "PowerHitDescr",
    "ReplaceDescr",
    "MeteorsDescr",
    "MergeOneTypeDescr",
    "BombLineDescr",
    "CrossDestroyerDescr",
    "ColorBombmDescr",
    "Full",
    "AllStarsCollected",
    "NeedStars",
    "ReachStars",
    "RewardStarsReached",
    "Hours",
    "Minutes",
    "Seconds",
    "NextTry",
    "WatchVideo",
    "VideoNotLoaded",
    "Claim",
    "Locked",
    "LifesRefiled",
    "RewardsAvailable",
    // The start screen's texts.
    "Play",
    "Loading",
    // The screen shown instead of a level or screen that cannot be opened.
    "LevelUnavailable",
    "LevelUnavailableText",
    "ScreenUnavailable",
    "ScreenUnavailableText",
    "TapToGoBack",
};

// Texts the code fills in: "#" is replaced by a number.
const char* const kStarKeys[] = {"NeedStars", "ReachStars", "RewardStarsReached"};

// path and text stay empty when the loader finds no file, and strings is filled later, by Files.
// LoadAll initialises the fields by position, so their order matters.
struct LanguageFile {
  Languages language;
  std::string name;
  std::string path;
  std::string text;
  Localisation::StringTable strings;
};

// Decodes one code point per pass and checks its value as well as its bytes. An empty string is
// valid.
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 0x6, so one more. A
    // stray continuation byte such as 0xA9 matches no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || s.size() - i <= std::size_t(extra)) return false;  // bad lead byte, or cut short
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
    // bytes. For 0xC3 0xA9 this leaves 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest value that needs each length. Anything lower is an overlong form: 0xC0 0x80
    // decodes to 0, below 0x80, and is refused. Surrogates and values above 0x10FFFF are not valid
    // in UTF-8 either.
    const unsigned minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += std::size_t(extra) + 1;
  }
  return true;
}

// The placeholders of a text, sorted: every "#" and every "{n}".
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex pattern(R"(#|\{\d+\})");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  // Sorting lets a translation put its placeholders in another order, while repeats still count:
  // "{1} {0}" equals "{0} {1}", but "# #" does not equal "#".
  std::sort(found.begin(), found.end());
  return found;
}

// Every language that must have a file: all values but Undefined and Unknown.
std::vector<LanguageFile> LoadAll() {
  engine::ResourceLoader loader(engine::ResourceLoader::ShippedDataRoot());
  std::vector<LanguageFile> files;
  for (const auto& info : kLanguageTable) {
    if (info.language == Languages::Undefined || info.language == Languages::Unknown) continue;
    LanguageFile file{info.language, std::string(info.name), {}, {}, {}};
    // The name is given without an extension; the first test checks that it resolves to an .xml
    // file.
    std::string resource = "Localisation/" + file.name;
    if (auto path = loader.Resolve(resource)) file.path = path->string();
    if (auto text = loader.LoadText(resource)) file.text = *text;
    files.push_back(std::move(file));
  }
  return files;
}

// The shipped files, read once for all tests of this file; a file that does not parse has no strings.
const std::vector<LanguageFile>& Files() {
  static const std::vector<LanguageFile> files = [] {
    std::vector<LanguageFile> all = LoadAll();
    // A parse error is dropped here, because the first test parses each text again and reports the
    // error. A file without a path is not parsed at all.
    for (auto& file : all)
      if (!file.path.empty()) Localisation::ReadLanguageFile(file.text, file.path, file.strings);
    return all;
  }();
  return files;
}

// The reference points into the static list of Files, so it stays valid for the whole run.
const LanguageFile& English() {
  for (const auto& file : Files())
    if (file.language == Languages::English) return file;
  throw std::logic_error("no English entry");
}

TEST(LocalisationLanguageFiles, EveryLanguageHasAWellFormedUtf8File) {
  // The count is fixed on purpose: a language added to or removed from the table must change it
  // here too.
  ASSERT_EQ(Files().size(), 39u);
  for (const auto& file : Files()) {
    SCOPED_TRACE(file.name);
    ASSERT_FALSE(file.path.empty()) << "no file Localisation/" << file.name;
    EXPECT_EQ(std::filesystem::path(file.path).filename(), file.name + ".xml");
    EXPECT_TRUE(IsValidUtf8(file.text));
    Localisation::StringTable strings;
    // The result is empty on success, so ToString is called only when there is an error.
    auto error = Localisation::ReadLanguageFile(file.text, file.path, strings);
    EXPECT_FALSE(error) << (error ? error->ToString() : "");
  }
}

TEST(LocalisationLanguageFiles, TheFolderHoldsNothingButTheLanguageFilesAndTheirGuide) {
  std::set<std::string> expected{"README.md"};
  for (const auto& file : Files()) expected.insert(file.name + ".xml");
  std::set<std::string> found;
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::ResourceLoader::ShippedDataRoot() / "Localisation"))
    found.insert(entry.path().filename().string());
  // Comparing whole sets catches both a missing file and a stray one, such as a backup copy or a
  // file for a language not in the table.
  EXPECT_EQ(found, expected);
}

TEST(LocalisationLanguageFiles, EnglishHoldsEveryKeyTheCodeAsksFor) {
  const auto& english = English().strings;
  ASSERT_FALSE(english.empty());
  for (const char* key : kCodeKeys) EXPECT_TRUE(english.count(key)) << key;
  // at throws on a missing key, which fails the test; these keys are in kCodeKeys too, so the loop
  // above has already named it. Exactly one "#" is wanted, and no "{n}".
  for (const char* key : kStarKeys)
    EXPECT_EQ(Placeholders(english.at(key)), std::vector<std::string>{"#"}) << key;
}

TEST(LocalisationLanguageFiles, EveryFileHasEveryEnglishKeyAndNoOther) {
  const auto& english = English().strings;
  // With an empty English table the first loop below would check nothing, so the test stops here
  // instead.
  ASSERT_FALSE(english.empty());
  for (const auto& file : Files()) {
    SCOPED_TRACE(file.name);
    ASSERT_FALSE(file.strings.empty());
    // Two passes are needed: this one finds keys that a translation lacks, the next one keys that
    // only the translation has, such as a misspelt one.
    for (const auto& [key, text] : english) EXPECT_TRUE(file.strings.count(key)) << "missing key " << key;
    for (const auto& [key, text] : file.strings)
      EXPECT_TRUE(english.count(key)) << "key not in English " << key;
  }
}

TEST(LocalisationLanguageFiles, EveryTranslationKeepsThePlaceholdersOfTheEnglishText) {
  const auto& english = English().strings;
  for (const auto& file : Files()) {
    for (const auto& [key, text] : english) {
      auto it = file.strings.find(key);
      if (it == file.strings.end()) continue;  // reported by the key test
      EXPECT_EQ(Placeholders(it->second), Placeholders(text))
          << file.name << " " << key << ": " << it->second;
    }
  }
}

// These sentences have no word shared with English (unlike "Level" in Dutch or German): a translation
// equal to the English text is an untranslated copy.
TEST(LocalisationLanguageFiles, TheUnavailableScreenIsTranslatedInEveryLanguage) {
  const auto& english = English().strings;
  for (const char* key : {"LevelUnavailable", "LevelUnavailableText", "ScreenUnavailable",
                          "ScreenUnavailableText", "TapToGoBack"}) {
    // Stops before english.at(key) below could throw.
    ASSERT_TRUE(english.count(key)) << key;
    for (const auto& file : Files()) {
      // English would always equal itself and fail the comparison.
      if (file.language == Languages::English) continue;
      auto it = file.strings.find(key);
      // This has to stop the test, not just record a failure, because the next line reads through
      // the iterator.
      ASSERT_NE(it, file.strings.end()) << file.name << " " << key;
      EXPECT_NE(it->second, english.at(key)) << file.name << " " << key;
    }
  }
}

TEST(LocalisationLanguageFiles, TextsArePlainTrimmedAndNotEmpty) {
  for (const auto& file : Files()) {
    for (const auto& [key, text] : file.strings) {
      SCOPED_TRACE(file.name + " " + key);
      // front and back are undefined on an empty string, so an empty text ends the test here. The
      // two checks after it look for spaces only; a tab or line break is caught anywhere in the
      // text by the search that follows.
      ASSERT_FALSE(text.empty());
      EXPECT_NE(text.front(), ' ');
      EXPECT_NE(text.back(), ' ');
      // No rich-text tags and no line breaks: the code adds those where it needs them.
      EXPECT_EQ(text.find_first_of("<>\n\r\t"), std::string::npos) << text;
      // An entity escaped twice would show up literally.
      EXPECT_EQ(text.find("&amp;"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace velvoria
