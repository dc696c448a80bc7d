#pragma once
// The languages the game knows by name, in their fixed order. The localisation picks the language
// file "Localisation/<name>" from the desktop's language, and the text renderer lays text out with
// the language's BCP 47 code (which steers Pango's font choice for Chinese, Japanese and so on).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace velvoria {

enum class Languages {
  Undefined = 0,
  Unknown = 1,
  Russian = 2,
  Ukrainian = 3,
  Belarusian = 4,
  English = 5,
  Italian = 6,
  Spanish = 7,
  French = 8,
  German = 9,
  Polish = 10,
  Czech = 11,
  Chinese = 12,
  Japanese = 13,
  Korean = 14,
  Afrikaans = 15,
  Arabic = 16,
  Basque = 17,
  Bulgarian = 18,
  Catalan = 19,
  Danish = 20,
  Dutch = 21,
  Estonian = 22,
  Faroese = 23,
  Finnish = 24,
  Greek = 25,
  Hebrew = 26,
  Icelandic = 27,
  Indonesian = 28,
  Latvian = 29,
  Lithuanian = 30,
  Norwegian = 31,
  Portuguese = 32,
  Romanian = 33,
  Slovak = 34,
  Slovenian = 35,
  Swedish = 36,
  Thai = 37,
  Turkish = 38,
  Vietnamese = 39,
  Hungarian = 40,
};

struct LanguageInfo {
  Languages language;
  std::string_view name;  // the value's name, also the language file's name
  std::string_view code;  // BCP 47 code for text layout
};

// Every value in order; the index of an entry is the value's number.
inline constexpr std::array<LanguageInfo, 41> kLanguageTable = {{
    {Languages::Undefined, "Undefined", "en"},   {Languages::Unknown, "Unknown", "en"},
    {Languages::Russian, "Russian", "ru"},       {Languages::Ukrainian, "Ukrainian", "uk"},
    {Languages::Belarusian, "Belarusian", "be"}, {Languages::English, "English", "en"},
    {Languages::Italian, "Italian", "it"},       {Languages::Spanish, "Spanish", "es"},
    {Languages::French, "French", "fr"},         {Languages::German, "German", "de"},
    {Languages::Polish, "Polish", "pl"},         {Languages::Czech, "Czech", "cs"},
    {Languages::Chinese, "Chinese", "zh-cn"},    {Languages::Japanese, "Japanese", "ja"},
    {Languages::Korean, "Korean", "ko"},         {Languages::Afrikaans, "Afrikaans", "af"},
    {Languages::Arabic, "Arabic", "ar"},         {Languages::Basque, "Basque", "eu"},
    {Languages::Bulgarian, "Bulgarian", "bg"},   {Languages::Catalan, "Catalan", "ca"},
    {Languages::Danish, "Danish", "da"},         {Languages::Dutch, "Dutch", "nl"},
    {Languages::Estonian, "Estonian", "et"},     {Languages::Faroese, "Faroese", "fo"},
    {Languages::Finnish, "Finnish", "fi"},       {Languages::Greek, "Greek", "el"},
    {Languages::Hebrew, "Hebrew", "he"},         {Languages::Icelandic, "Icelandic", "is"},
    {Languages::Indonesian, "Indonesian", "id"}, {Languages::Latvian, "Latvian", "lv"},
    {Languages::Lithuanian, "Lithuanian", "lt"}, {Languages::Norwegian, "Norwegian", "nb"},
    {Languages::Portuguese, "Portuguese", "pt"}, {Languages::Romanian, "Romanian", "ro"},
    {Languages::Slovak, "Slovak", "sk"},         {Languages::Slovenian, "Slovenian", "sl"},
    {Languages::Swedish, "Swedish", "sv"},       {Languages::Thai, "Thai", "th"},
    {Languages::Turkish, "Turkish", "tr"},       {Languages::Vietnamese, "Vietnamese", "vi"},
    {Languages::Hungarian, "Hungarian", "hu"},
}};

// The value's name ("Russian"); empty for a number outside the enumeration.
constexpr std::string_view LanguageName(Languages language) {
  auto index = static_cast<std::size_t>(language);
  return index < kLanguageTable.size() ? kLanguageTable[index].name : std::string_view{};
}

// The BCP 47 code of the language ("ru", "zh-cn"); English's for Undefined, Unknown and anything else.
constexpr std::string_view LanguageCode(Languages language) {
  auto index = static_cast<std::size_t>(language);
  return index < kLanguageTable.size() ? kLanguageTable[index].code : std::string_view{"en"};
}

// The value whose name is exactly `name`, letter case included; none when there is no such value.
constexpr std::optional<Languages> LanguageFromName(std::string_view name) {
  for (const auto& info : kLanguageTable)
    if (info.name == name) return info.language;
  return std::nullopt;
}

}  // namespace velvoria
