#pragma once
// Font discovery through fontconfig: the family that best covers a language, so text in Arabic, Thai
// or Japanese is set in a font made for that script, and a check that a family is installed.
// Used by the text rasteriser when the language changes; results are looked up once per language.

#include <string>
#include <string_view>

namespace velvoria::engine {

class FontLookup {
 public:
  // A BCP 47 tag ("zh-CN", "pt_BR", "ar") in the lower-case form fontconfig and Pango use ("zh-cn").
  static std::string NormaliseLanguage(std::string_view bcp47);
  // The first sans-serif family, in fontconfig's order of preference, whose fonts cover the language;
  // empty if none does (the caller then leaves the choice to fontconfig's generic fallback).
  static std::string FamilyForLanguage(std::string_view bcp47);
  // The family list for text in `language`: the requested family (if any), then the language's own
  // family, then the generic sans-serif that fontconfig falls back through.
  static std::string FamilyList(std::string_view requested, std::string_view languageFamily);
  static bool HasFamily(std::string_view family);
};

}  // namespace velvoria::engine
