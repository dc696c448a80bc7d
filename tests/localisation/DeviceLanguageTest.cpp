/*
 * Checks how the player's language is worked out from locale strings and environment variables.
 * The tests go through the steps apart and together: picking the variable that decides
 * (ActiveLocale), cutting the language code out of its value (LanguageCode), and naming the
 * language (FromLocale, Name). Env stands in for the process environment, so the machine's own
 * locale has no effect on the results.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/DeviceLanguage.h"

namespace velvoria::engine {
namespace {

// An environment made of the given variables only.
DeviceLanguage::Environment Env(std::map<std::string, std::string> variables) {
  // The map moves into the returned function, so the pointers handed out stay valid as long as
  // that function object does. An unset variable gives null and a set but empty one gives "", two
  // cases the tests tell apart.
  return [variables = std::move(variables)](const char* name) -> const char* {
    auto it = variables.find(name);
    return it != variables.end() ? it->second.c_str() : nullptr;
  };
}

struct LocaleCase {
  const char* locale;
  const char* language;
};

// Region, codeset and modifier do not change the name, letter case is ignored, and "-" separates
// as "_" does. Old and new codes share a name (iw and he, in and id), as do nb, nn and no. A
// malformed or unlisted code gives "Unknown", never a guess.
TEST(LocalisationDeviceLanguage, NamesTheLanguageOfALocale) {
  const LocaleCase cases[] = {
      {"de_DE.UTF-8", "German"},
      {"pt_BR", "Portuguese"},
      {"pt_PT.UTF-8", "Portuguese"},
      {"zh_CN.UTF-8", "Chinese"},
      {"zh_TW", "Chinese"},
      {"ru_RU.UTF-8", "Russian"},
      {"uk_UA.UTF-8", "Ukrainian"},
      {"be_BY", "Belarusian"},
      {"en_US.UTF-8", "English"},
      {"en", "English"},
      {"fr_CA.ISO-8859-1", "French"},
      {"de_DE@euro", "German"},
      {"ca_ES.UTF-8@valencia", "Catalan"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"nn_NO", "Norwegian"},
      {"no_NO", "Norwegian"},
      {"he_IL.UTF-8", "Hebrew"},
      {"iw_IL", "Hebrew"},
      {"id_ID", "Indonesian"},
      {"in_ID", "Indonesian"},
      {"eu_ES", "Basque"},
      {"fo_FO", "Faroese"},
      {"af_ZA", "Afrikaans"},
      {"el_GR.UTF-8", "Greek"},
      {"hu_HU", "Hungarian"},
      {"vi_VN", "Vietnamese"},
      {"th_TH.UTF-8", "Thai"},
      {"ar_EG.UTF-8", "Arabic"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR.UTF-8", "Korean"},
      {"DE_de.UTF-8", "German"},
      {"es-ES", "Spanish"},
      {"sr_RS@latin", "Serbian"},
      {"hr_HR.UTF-8", "Croatian"},
      {"fil_PH", "Filipino"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"xx_XX", "Unknown"},
      {"klingon", "Unknown"},
      {"de1_DE", "Unknown"},
      {"_DE", "Unknown"},
      {"e", "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.language) << c.locale;
}

// The code comes back in lower case and may have three letters, as "FIL_PH" gives "fil". A space
// is no separator, so "en US" is malformed and gives an empty code rather than "en".
TEST(LocalisationDeviceLanguage, ExtractsTheLanguageCode) {
  EXPECT_EQ(DeviceLanguage::LanguageCode("de_DE.UTF-8@euro"), "de");
  EXPECT_EQ(DeviceLanguage::LanguageCode("FIL_PH"), "fil");
  EXPECT_EQ(DeviceLanguage::LanguageCode("en"), "en");
  EXPECT_EQ(DeviceLanguage::LanguageCode("C"), "");
  EXPECT_EQ(DeviceLanguage::LanguageCode("POSIX"), "");
  EXPECT_EQ(DeviceLanguage::LanguageCode("en US"), "");
}

TEST(LocalisationDeviceLanguage, TakesTheFirstNonEmptyVariableInOrder) {
  EXPECT_EQ(
      DeviceLanguage::Name(Env({{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}})),
      "French");
  EXPECT_EQ(DeviceLanguage::Name(Env({{"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}})), "German");
  EXPECT_EQ(DeviceLanguage::Name(Env({{"LANG", "ru_RU.UTF-8"}})), "Russian");
  // Set but empty does not count; the next variable decides.
  EXPECT_EQ(DeviceLanguage::Name(Env({{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pl_PL"}})), "Polish");
  // "C" is a value like any other: it wins over LANG and names no language.
  EXPECT_EQ(DeviceLanguage::Name(Env({{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}})), "Unknown");
  // ActiveLocale returns the deciding variable's value as it stands, before any language is looked
  // up.
  EXPECT_EQ(DeviceLanguage::ActiveLocale(Env({{"LC_MESSAGES", "sv_SE"}, {"LANG", "da_DK"}})), "sv_SE");
}

TEST(LocalisationDeviceLanguage, NoLocaleAtAllIsUnknown) {
  EXPECT_EQ(DeviceLanguage::ActiveLocale(Env({})), "");
  EXPECT_EQ(DeviceLanguage::Name(Env({})), "Unknown");
  // Unlike Env({}), which answers null for each name, this environment is default-constructed; it
  // must give "Unknown" as well.
  EXPECT_EQ(DeviceLanguage::Name(DeviceLanguage::Environment{}), "Unknown");
  // Other locale variables (LANGUAGE, LC_CTYPE) do not decide the language.
  EXPECT_EQ(DeviceLanguage::Name(Env({{"LANGUAGE", "de"}, {"LC_CTYPE", "fr_FR"}})), "Unknown");
}

}  // namespace
}  // namespace velvoria::engine
