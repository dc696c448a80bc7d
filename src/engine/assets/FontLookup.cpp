/*
 * Asks fontconfig which installed family covers a language, and joins family names into one
 * comma-separated list in order of preference. FamilyForLanguage normalises the tag, has
 * fontconfig rank its fonts and takes the first that covers the language; its result fits the
 * second argument of FamilyList, which skips it when empty. Each lookup builds its own fontconfig
 * objects and destroys them before it returns.
 */
#include "engine/assets/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace velvoria::engine {

namespace {

const FcChar8* U8(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

// True when the family name `got` is `want`, compared without regard to case as fontconfig does.
bool SameFamily(const FcChar8* got, const std::string& want) {
  return got && FcStrCmpIgnoreCase(got, U8(want)) == 0;
}

}  // namespace

std::string FontLookup::NormaliseLanguage(std::string_view bcp47) {
  std::string lang;
  lang.reserve(bcp47.size());
  for (char c : bcp47) {
    if (c == '_') c = '-';
    // The cast matters: a byte of non-ASCII text may be a negative char, for which tolower is
    // undefined.
    lang.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  }
  return lang;
}

std::string FontLookup::FamilyForLanguage(std::string_view bcp47) {
  std::string lang = NormaliseLanguage(bcp47);
  if (lang.empty() || !FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, U8("sans-serif"));
  FcPatternAddString(pattern, FC_LANG, U8(lang));
  // Both substitutions must come before the sort: the configuration's rules first, then defaults
  // for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  std::string family;
  if (fonts) {
    for (int i = 0; i < fonts->nfont && family.empty(); ++i) {
      FcLangSet* langs = nullptr;
      FcChar8* name = nullptr;
      if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &langs) != FcResultMatch) continue;
      // A font for the same language but another territory still counts; just a different language
      // rules it out.
      if (FcLangSetHasLang(langs, U8(lang)) == FcLangDifferentLang) continue;
      // The name belongs to the font set, so it is copied into the string before the set is
      // destroyed.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch && name)
        family = reinterpret_cast<const char*>(name);
    }
    FcFontSetDestroy(fonts);
  }
  FcPatternDestroy(pattern);
  return family;
}

std::string FontLookup::FamilyList(std::string_view requested, std::string_view languageFamily) {
  std::string list;
  auto add = [&list](std::string_view family) {
    if (family.empty()) return;
    if (!list.empty()) list += ", ";
    list += family;
  };
  add(requested);
  add(languageFamily);
  // With no requested family and "X" for the language, the list is "X, sans-serif".
  add("sans-serif");
  return list;
}

bool FontLookup::HasFamily(std::string_view family) {
  if (family.empty() || !FcInit()) return false;
  std::string want(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, U8(want));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  bool found = false;
  if (fonts) {
    for (int i = 0; i < fonts->nfont && !found; ++i) {
      FcChar8* name = nullptr;
      // A font can carry several family names, so they are tried in turn until fontconfig has no
      // n-th one.
      for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
        if (SameFamily(name, want)) found = true;
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace velvoria::engine
