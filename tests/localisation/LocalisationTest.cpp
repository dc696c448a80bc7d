/*
 * Runs the process-wide Localisation table against language files written for each test, and
 * checks the texts a lookup returns, the language then reported and the error kept. A fixture test
 * writes XML into its own folder and names a device language; the first GetString or
 * GetCurrentLanguage then detects the language and loads the table. A loaded table ignores later
 * changes, so a test that needs a second load calls Reset, sets the loader and the language source
 * again, and only then looks up. Two tests call ReadLanguageFile directly on a string, and the
 * last one reads the shipped files through the locale environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/ResourceLoader.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

// A data folder of its own for one test, removed afterwards.
class TempData {
 public:
  // The process id keeps test programs running side by side apart, and the counter keeps folders
  // apart within one program: process 4711 makes velvoria-l10n-4711-1, then velvoria-l10n-4711-2.
  TempData() {
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("velvoria-l10n-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Creates the root as well as the subfolder; Write needs both, since opening a stream creates
    // no folders.
    fs::create_directories(root_ / "Localisation");
  }
  ~TempData() {
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A copy would share the folder, and whichever object died first would delete it under the
  // other.
  TempData(const TempData&) = delete;
  TempData& operator=(const TempData&) = delete;

  // Replaces the file if it exists, which is how tests repair a broken one. The temporary stream
  // closes at the end of the statement, so the text is in the file before the next lookup reads
  // it.
  void Write(const std::string& language, const std::string& xml) const {
    std::ofstream(Path(language), std::ios::binary) << xml;
  }
  void Remove(const std::string& language) const { fs::remove(Path(language)); }
  // Error tests compare LastError()->file with this path as a string, so it has to be built just
  // as the loader reports it.
  fs::path Path(const std::string& language) const { return root_ / "Localisation" / (language + ".xml"); }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

std::string File(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n" + body + "</strings>\n";
}

// Every test starts from a fresh, unloaded table over its own data folder and a chosen device
// language, and leaves the localisation as a new program would find it.
class LocalisationTest : public ::testing::Test {
 protected:
  // Reset comes first because the table is static and may still hold what an earlier test loaded.
  // Nothing is loaded here, so a test can still write its files or choose another device language.
  LocalisationTest() : loader_(data_.Root()) {
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader_);
    SetDeviceLanguage("English");
  }
  // Runs before the members are destroyed, so the language source, which captures this fixture, is
  // dropped while the fixture still exists.
  ~LocalisationTest() override { Localisation::Reset(); }

  // Installs a source that reads device_ when it is called, not now, and counts each call. It does
  // not unload a table, so after a load it has no effect until Reset.
  void SetDeviceLanguage(std::string name) {
    device_ = std::move(name);
    Localisation::SetLanguageSource([this] {
      ++detections_;
      return device_;
    });
  }

  // Declared before loader_, which takes its root from it: the folder exists before the loader is
  // built and is removed after the loader is gone.
  TempData data_;
  engine::ResourceLoader loader_;
  std::string device_;
  // Counts over the whole test and is not cleared by Localisation::Reset, so later checks compare
  // it with an earlier reading.
  int detections_ = 0;
};

TEST(LocalisationLanguages, NamesAndNumbersFollowTheEnumeration) {
  ASSERT_EQ(kLanguageTable.size(), 41u);
  // The table is indexed by the enum value: 41 entries numbered 0 to 40. An entry inserted in the
  // middle without the same change to the enum breaks the first check from there on.
  for (std::size_t i = 0; i < kLanguageTable.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kLanguageTable[i].language), i);
    EXPECT_EQ(LanguageFromName(kLanguageTable[i].name), kLanguageTable[i].language);
    EXPECT_EQ(LanguageName(kLanguageTable[i].language), kLanguageTable[i].name);
  }
  EXPECT_EQ(static_cast<int>(Languages::English), 5);
  EXPECT_EQ(static_cast<int>(Languages::Hungarian), 40);
  // Names match exactly, including case, and a name outside the table gives no value instead of a
  // default.
  EXPECT_EQ(LanguageFromName("russian"), std::nullopt);
  EXPECT_EQ(LanguageFromName("ChineseSimplified"), std::nullopt);
  // 41 is one past the last language, Hungarian at 40, and must give an empty name, not read
  // beyond the table.
  EXPECT_EQ(LanguageName(static_cast<Languages>(41)), "");
  EXPECT_EQ(LanguageCode(Languages::Chinese), "zh-cn");
  EXPECT_EQ(LanguageCode(Languages::Unknown), "en");
}

TEST_F(LocalisationTest, ADeviceInUkrainianLoadsTheUkrainianFile) {
  // The two files differ in their text, so loading the wrong one would show.
  data_.Write("English", File("  <string name=\"Play\">Play</string>\n"));
  data_.Write("Ukrainian", File("  <string name=\"Play\">Грати</string>\n"));
  SetDeviceLanguage("Ukrainian");
  EXPECT_EQ(Localisation::GetString("Play"), "Грати");
  EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::Ukrainian);
}

TEST_F(LocalisationTest, ALanguageOutsideTheEnumerationLoadsEnglishAndIsUnknown) {
  data_.Write("English", File("  <string name=\"Play\">Play</string>\n"));
  // Covers a language with no entry, a wrong case, an empty name and the enumerators Undefined and
  // Unknown themselves: all of them end as Unknown, with English texts.
  for (const char* device : {"Serbian", "ChineseTraditional", "Unknown", "russian", "", "Undefined"}) {
    // Without the reset the first round's table would stay loaded and the other names would never
    // be asked for.
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader_);
    SetDeviceLanguage(device);
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::Unknown) << device;
    EXPECT_EQ(Localisation::GetString("Play"), "Play") << device;
  }
}

TEST_F(LocalisationTest, ALanguageWithoutItsOwnFileFallsBackToEnglish) {
  data_.Write("English", File("  <string name=\"Play\">Play</string>\n"));
  SetDeviceLanguage("Thai");
  EXPECT_EQ(Localisation::GetString("Play"), "Play");
  // A missing file leaves the device's language in place although the texts are English; a broken
  // file, tested below, changes it to English.
  EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::Thai);
}

TEST_F(LocalisationTest, AMissingKeyAndTheEmptyKeyAreUnknownString) {
  data_.Write("English", File("  <string name=\"Play\">Play</string>\n"));
  EXPECT_EQ(Localisation::GetString("Pause"), "Unknown string");
  EXPECT_EQ(Localisation::GetString(""), "Unknown string");
  // Keys are case-sensitive. The lookup after this one shows that misses leave the table usable.
  EXPECT_EQ(Localisation::GetString("play"), "Unknown string");
  EXPECT_EQ(Localisation::GetString("Play"), "Play");
}

TEST_F(LocalisationTest, LoadsLazilyAndOnlyOnce) {
  data_.Write("English", File("  <string name=\"Play\">Play</string>\n"));
  EXPECT_FALSE(Localisation::IsLoaded());
  // The constructor only installed the source; nothing has called it yet.
  EXPECT_EQ(detections_, 0);
  // Asking for the language is enough to trigger the load, without any text lookup.
  EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English);
  EXPECT_TRUE(Localisation::IsLoaded());
  EXPECT_EQ(detections_, 1);
  // Neither a change of the file nor of the device language reaches a loaded table.
  data_.Write("English", File("  <string name=\"Play\">Go</string>\n"));
  SetDeviceLanguage("German");
  EXPECT_EQ(Localisation::GetString("Play"), "Play");
  EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English);
  EXPECT_EQ(detections_, 1);  // the language is not detected again
}

TEST_F(LocalisationTest, TextIsTheInnerTextWithMarkupRemovedAndEntitiesDecoded) {
  // Each entry covers one rule: entities, nested elements, CDATA kept literally, numeric
  // references, an empty text, and an element of another name, since only the name attribute
  // matters.
  data_.Write("English", File("  <string name=\"Amp\">Line blaster &amp; bomb</string>\n"
                              "  <string name=\"Tags\">Merge <b>six</b> stones</string>\n"
                              "  <string name=\"Data\"><![CDATA[a <raw> & text]]></string>\n"
                              "  <string name=\"Quote\">&quot;#&quot; &lt;3 &#x263A;</string>\n"
                              "  <string name=\"Empty\"></string>\n"
                              "  <item name=\"Other\">Any element name</item>\n"));
  EXPECT_EQ(Localisation::GetString("Amp"), "Line blaster & bomb");
  EXPECT_EQ(Localisation::GetString("Tags"), "Merge six stones");
  EXPECT_EQ(Localisation::GetString("Data"), "a <raw> & text");
  EXPECT_EQ(Localisation::GetString("Quote"), "\"#\" <3 \u263A");
  // An entry without text is still an entry, so it gives an empty text and not "Unknown string".
  EXPECT_EQ(Localisation::GetString("Empty"), "");
  EXPECT_EQ(Localisation::GetString("Other"), "Any element name");
}

// Comments are accepted outside the root element only; one between the strings is among the broken
// cases below.
TEST_F(LocalisationTest, TopLevelCommentsAreAllowed) {
  data_.Write("English",
              "<?xml version=\"1.0\"?>\n<!-- texts of the game -->\n<strings>\n"
              "  <string name=\"Play\">Play</string>\n</strings>\n<!-- end -->\n");
  EXPECT_EQ(Localisation::GetString("Play"), "Play");
  EXPECT_FALSE(Localisation::LastError());
}

// One broken German file and the error it must give. The xml is the whole file, because the
// unclosed and the empty case cannot go through File().
struct BrokenCase {
  const char* what;
  std::string xml;
  int line;             // where the fault is reported
  // Left empty where any wording will do: find() of an empty string returns 0, so the check
  // passes.
  std::string message;  // a part of the error message
};

// A broken file of the player's language is refused with its file and line, and the run goes on in
// English rather than showing "Unknown string" everywhere; stderr says why, once. The next run reads the
// player's file again.
TEST_F(LocalisationTest, ABrokenFileNamesFileAndLineAndTheRunFallsBackToEnglish) {
  const BrokenCase cases[] = {
      {"child without name", File("  <string name=\"A\">a</string>\n  <string key=\"B\">b</string>\n"), 4,
       "no name attribute"},
      {"repeated key",
       File("  <string name=\"A\">a</string>\n  <string name=\"B\">b</string>\n"
            "  <string name=\"A\">again</string>\n"),
       5, "\"A\" is repeated"},
      {"malformed XML", File("  <string name=\"A\">a</string>\n  <string name=\"B\">b</strin>\n"), 4, ""},
      // The parser notices at the last element it read.
      {"unclosed root", "<?xml version=\"1.0\"?>\n<strings>\n  <string name=\"A\">a</string>\n", 3, ""},
      {"no root element", "", 1, ""},
      {"comment between strings", File("  <string name=\"A\">a</string>\n  <!-- note -->\n"), 4, "comment"},
      {"text between strings", File("  <string name=\"A\">a</string>\n  stray\n"), 4, "text"},
      {"a name of a megabyte", File("  <" + std::string(1 << 20, 'n') + "/>\n"), 3,
       "element <" + std::string(60, 'n') + "...> has no name attribute"},
      {"string too long",
       File("  <string name=\"A\">a</string>\n  <string name=\"Long\">" +
            std::string(Localisation::kMaxStringBytes + 1, 'x') + "</string>\n"),
       4, "string \"Long\" is longer than 8192 bytes"},
  };
  const std::string good = File("  <string name=\"A\">fixed</string>\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader_);
    SetDeviceLanguage("German");
    // Written again in each round, because the round before left a repaired German file behind.
    data_.Write("English", good);
    data_.Write("German", c.xml);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Localisation::GetString("A"), "fixed");
    EXPECT_TRUE(Localisation::IsLoaded());
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English) << "the texts are English's";
    ASSERT_TRUE(Localisation::LastError());
    const LocalisationError& error = *Localisation::LastError();
    EXPECT_EQ(error.file, data_.Path("German").string());
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    // rfind() from position 0 can match only at the very start, so this demands that the text
    // begins with file, line and colon.
    EXPECT_EQ(error.ToString().rfind(data_.Path("German").string() + ":" + std::to_string(c.line) + ": ", 0),
              0u);
    // A second lookup before stderr is read: had it reported again, the exact comparison below
    // would find the message twice.
    EXPECT_EQ(Localisation::GetString("A"), "fixed");
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "velvoria: language file refused: " + error.ToString() + "; the game is in English for this run\n");

    // Fixed, the file is read by the next run.
    data_.Write("German", File("  <string name=\"A\">repariert</string>\n"));
    EXPECT_EQ(Localisation::GetString("A"), "fixed") << "this run stays in English";
    // Stands in for a new start of the program; only then is the repaired file read.
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader_);
    SetDeviceLanguage("German");
    EXPECT_EQ(Localisation::GetString("A"), "repariert");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::German);
    EXPECT_FALSE(Localisation::LastError());
  }
}

// With English broken too, or English itself the broken file, there is no table to fall back on: every
// text reads "Unknown string", the error names the file, and the next lookup tries again.
TEST_F(LocalisationTest, WithNoGoodFileToFallBackOnTheNextLookupRetries) {
  const std::string broken = File("  <string name=\"A\">a</string>\n  <string>b</string>\n");
  for (const char* device : {"German", "English"}) {
    SCOPED_TRACE(device);
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader_);
    SetDeviceLanguage(device);
    data_.Write("English", broken);
    data_.Write("German", broken);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Localisation::GetString("A"), "Unknown string");
    EXPECT_FALSE(Localisation::IsLoaded());
    ASSERT_TRUE(Localisation::LastError());
    // In the German round both files are broken, and the error kept is that of the player's own
    // file, not of the English fallback.
    EXPECT_EQ(Localisation::LastError()->file, data_.Path(device).string());
    EXPECT_EQ(Localisation::LastError()->line, 4);
    EXPECT_EQ(Localisation::GetCurrentLanguage(),
              std::string(device) == "German" ? Languages::German : Languages::English);
    // Still broken: the next lookup tries again and fails again, without a second report.
    int before = detections_;
    EXPECT_EQ(Localisation::GetString("A"), "Unknown string");
    // A failed load does not count as loaded, so the lookup asks for the device language again.
    EXPECT_GT(detections_, before);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velvoria: language file refused: " + Localisation::LastError()->ToString() + "\n");

    // Fixed: the next lookup loads it.
    data_.Write(device, File("  <string name=\"A\">repaired</string>\n"));
    // Needs no Reset. In the German round English is still broken, so the player's file alone is
    // enough.
    EXPECT_EQ(Localisation::GetString("A"), "repaired");
    EXPECT_TRUE(Localisation::IsLoaded());
    EXPECT_FALSE(Localisation::LastError());
  }
}

// Markup nested far deeper than a walk on the program's stack could follow (each level a stack frame),
// in a string of a few hundred kilobytes: read like any other, its text kept, or refused when too long.
TEST_F(LocalisationTest, DeeplyNestedMarkupIsReadWithoutRecursion) {
  constexpr int kDepth = 200000;
  std::string nested;
  // Each level adds 7 bytes, 3 to open and 4 to close; the extra 64 leave room for the word in the
  // middle.
  nested.reserve(kDepth * 7 + 64);
  for (int i = 0; i < kDepth; ++i) nested += "<b>";
  nested += "deep";
  for (int i = 0; i < kDepth; ++i) nested += "</b>";
  Localisation::StringTable strings;
  EXPECT_FALSE(Localisation::ReadLanguageFile(File("  <string name=\"Deep\">x" + nested + "y</string>\n"),
                                              "Deep.xml", strings));
  // The length limit applies to the text, here 6 bytes, and not to the markup around it.
  EXPECT_EQ(strings["Deep"], "xdeepy");

  // The same depth with text at every level passes the length bound on the way down.
  std::string chatty;
  // Two bytes of text per level: 4096 levels give exactly 8192 bytes, and level 4097 goes over.
  for (int i = 0; i < kDepth; ++i) chatty += "<b>ab";
  for (int i = 0; i < kDepth; ++i) chatty += "</b>";
  auto error = Localisation::ReadLanguageFile(File("  <string name=\"Chatty\">" + chatty + "</string>\n"),
                                              "Chatty.xml", strings);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString(), "Chatty.xml:3: string \"Chatty\" is longer than 8192 bytes");
  // The table still held "Deep" from the first read; the failed read emptied it.
  EXPECT_TRUE(strings.empty());
}

TEST_F(LocalisationTest, NoFileAtAllIsAnErrorThatRetries) {
  SetDeviceLanguage("French");
  EXPECT_EQ(Localisation::GetString("Play"), "Unknown string");
  ASSERT_TRUE(Localisation::LastError());
  EXPECT_EQ(Localisation::LastError()->file, "Localisation/English");
  EXPECT_EQ(Localisation::LastError()->line, 0);
  EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::French);

  data_.Write("English", File("  <string name=\"Play\">Play</string>\n"));
  EXPECT_EQ(Localisation::GetString("Play"), "Play");
}

TEST_F(LocalisationTest, ReadLanguageFileLeavesNothingBehindOnFailure) {
  // The table starts with an entry, so the test shows that a failure clears old contents as well
  // as "A", which stands before the fault.
  Localisation::StringTable strings{{"stale", "value"}};
  auto error = Localisation::ReadLanguageFile(File("  <string name=\"A\">a</string>\n  <string>b</string>\n"),
                                              "Broken.xml", strings);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString(), "Broken.xml:4: element <string> has no name attribute");
  EXPECT_TRUE(strings.empty());

  EXPECT_FALSE(Localisation::ReadLanguageFile(File("  <s name=\"A\">a</s>\n"), "Good.xml", strings));
  // Comparing the whole table proves that nothing of the failed read is left in it.
  EXPECT_EQ(strings, (Localisation::StringTable{{"A", "a"}}));
}

// Sets locale variables for one scope and puts the old values back.
class LocaleOverride {
 public:
  // A null value removes the variable, while an empty one sets it to nothing. Only the name's
  // pointer is kept, so it must outlive the object; a string literal does.
  LocaleOverride(const char* name, const char* value) : name_(name) {
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~LocaleOverride() {
    // No old value means the variable was not set, which differs from set but empty, so it is
    // removed again.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  LocaleOverride(const LocaleOverride&) = delete;
  LocaleOverride& operator=(const LocaleOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(LocalisationTest, WithoutHooksTheLanguageComesFromTheLocaleEnvironment) {
  // An empty LC_ALL counts as not set and LC_MESSAGES is removed, which leaves LANG to decide,
  // whatever the machine running the test uses.
  LocaleOverride all("LC_ALL", "");
  LocaleOverride messages("LC_MESSAGES", nullptr);
  LocaleOverride lang("LANG", "ru_RU.UTF-8");
  engine::ResourceLoader shipped(engine::ResourceLoader::ShippedDataRoot());
  // Drops the fixture's language source; with it in place the environment would not be consulted.
  Localisation::Reset();
  Localisation::SetResourceLoader(&shipped);
  EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::Russian);
  EXPECT_EQ(Localisation::GetString("Play"), "Играть");
}

}  // namespace
}  // namespace velvoria
