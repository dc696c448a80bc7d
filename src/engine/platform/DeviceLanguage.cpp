/*
 * Works out the English name of the user's language from locale variables. The first variable with
 * a value supplies the locale, its leading letters are cut out and lowered to a code, and the code
 * is looked up in a fixed table. Each step is a static function without state, so it can be called
 * alone with made-up input.
 */
#include "engine/platform/DeviceLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace velvoria::engine {

namespace {

// ISO 639 codes and the English names of their languages. Besides the languages the game has texts
// for, a few common others are named too, so that they are reported as themselves and not as
// unrecognised; old codes still found in the wild ("iw", "in") are included.
constexpr std::array<std::pair<std::string_view, std::string_view>, 64> kLanguages = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},      {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},     {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},       {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},     {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},      {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"},  {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},      {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},   {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},    {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},     {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},   {"vi", "Vietnamese"}, {"sq", "Albanian"},
    {"hy", "Armenian"},   {"az", "Azerbaijani"}, {"bn", "Bengali"},    {"bs", "Bosnian"},
    {"hr", "Croatian"},   {"fil", "Filipino"},   {"gl", "Galician"},   {"ka", "Georgian"},
    {"hi", "Hindi"},      {"ga", "Irish"},       {"kk", "Kazakh"},     {"mk", "Macedonian"},
    {"ms", "Malay"},      {"fa", "Persian"},     {"sr", "Serbian"},    {"sw", "Swahili"},
    {"ta", "Tamil"},      {"ur", "Urdu"},        {"uz", "Uzbek"},      {"cy", "Welsh"},
}};

constexpr std::string_view kUnknown = "Unknown";

// Compares plain ranges, so the answer does not depend on the C locale, as isalpha's would.
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string DeviceLanguage::Name() {
  return Name([](const char* variable) -> const char* { return std::getenv(variable); });
}

std::string DeviceLanguage::Name(const Environment& environment) {
  return FromLocale(ActiveLocale(environment));
}

std::string DeviceLanguage::ActiveLocale(const Environment& environment) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty Environment function would throw when called, so it is treated as one with no
    // variables set.
    const char* value = environment ? environment(variable) : nullptr;
    // The first value decides even if it names no language: LC_ALL "C" with LANG "de_DE" gives
    // "Unknown", while an empty LC_ALL lets LANG through.
    if (value && *value) return value;
  }
  return {};
}

std::string DeviceLanguage::LanguageCode(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write a hyphen before the territory.
  std::size_t end = 0;
  while (end < locale.size() && IsAsciiLetter(locale[end])) ++end;
  // This turns away "C" with one letter and "POSIX" with five.
  if (end < 2 || end > 3) return {};
  if (end < locale.size()) {
    char next = locale[end];
    // The letters must end at a separator or at the end of the text, so "de1" is refused rather
    // than read as "de".
    if (next != '_' && next != '-' && next != '.' && next != '@') return {};
  }
  std::string code(locale.substr(0, end));
  // The table's codes are lower case and compared exactly, so "DE_de" has to become "de" first.
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return code;
}

std::string DeviceLanguage::FromLocale(std::string_view locale) {
  std::string code = LanguageCode(locale);
  if (code.empty()) return std::string(kUnknown);
  // A well-formed code can still be missing from the table: "deu" passes LanguageCode but ends as
  // "Unknown".
  for (const auto& [iso, name] : kLanguages)
    if (iso == code) return std::string(name);
  return std::string(kUnknown);
}

}  // namespace velvoria::engine
