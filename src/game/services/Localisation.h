#pragma once
// The one table of every text the player reads, looked up by key. At the first lookup it detects the
// desktop's language, loads that language's file ("Localisation/<Language>", English when there is
// none, or when that file is broken: the game then speaks English for the run and says why on stderr)
// and keeps it for the rest of the run. Windows, the tutorial, quests, shops, notifications and
// the localised-text components of the scenes all read their texts here.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "game/services/Languages.h"

namespace velvoria::engine {
class ResourceLoader;
}

namespace velvoria {

// Why a language file was refused, and where: the load's result that Localisation keeps for
// LastError() and prints once, and that the file tests report.
struct LocalisationError {
  std::string file;  // the file's path, or the resource name when no file could be named
  int line = 0;      // from 1; 0 when no line applies (the file is missing)
  std::string message;

  // "file:line: message", the form compilers use, so editors can jump to the place.
  std::string ToString() const;
  bool operator==(const LocalisationError&) const = default;
};

class Localisation {
 public:
  using StringTable = std::map<std::string, std::string, std::less<>>;
  using LanguageSource = std::function<std::string()>;

  // What a lookup of a key that the table lacks shows.
  static constexpr std::string_view kUnknownString = "Unknown string";
  // The longest text a string may have, in bytes: a file with a longer one is refused. The longest the
  // game ships is 320 bytes; this holds a page of text.
  static constexpr std::size_t kMaxStringBytes = 8192;

  // Lookups; both load the table first if it is not loaded yet.
  // The text of `key` in the current language, or "Unknown string" when the table has no such key
  // (or could not be loaded).
  static std::string GetString(std::string_view key);
  static Languages GetCurrentLanguage();

  // Loading, done by the first lookup. Returns whether the table is loaded. When the player's language
  // file breaks the format, English's table is loaded in its place (and the current language becomes
  // English); when no table can be loaded the error is recorded and the next lookup tries again.
  static bool Load();
  static bool IsLoaded() { return LanguageLoaded; }
  // Why the last load refused a file: the player's file when English stood in for it, or the file that
  // left the table unloaded. None after a load that refused nothing.
  static const std::optional<LocalisationError>& LastError() { return lastError_; }

  // Reads the text of a language file into `strings` (which it empties first). `file` names the
  // file in the error. On failure (the format broken, a key repeated, a string longer than
  // kMaxStringBytes) `strings` is left empty.
  static std::optional<LocalisationError> ReadLanguageFile(std::string_view text, std::string_view file,
                                                           StringTable& strings);

  // Set-up, before the first lookup. The language source names the desktop's language in English
  // (the platform's DeviceLanguage by default); the loader finds the files (ResourceLoader::Default()
  // when null). Neither may be changed once the table is loaded without a Reset.
  static void SetLanguageSource(LanguageSource source);
  static void SetResourceLoader(const engine::ResourceLoader* loader);
  // Forgets the table, the language and the hooks, as at program start (tests use it).
  static void Reset();

 private:
  static std::optional<LocalisationError> Parse(std::string_view text, std::string_view file,
                                                pugi::xml_document& document, StringTable& strings);
  static std::optional<LocalisationError> LoadResource(const engine::ResourceLoader& loader,
                                                       const std::string& resource, std::string text);
  static Languages DetectLanguage();
  static void Fail(LocalisationError error);
  // Prints the refusal on stderr, once per distinct fault, followed by what the game does about it.
  static void Report(const LocalisationError& error, std::string_view consequence);

  static inline Languages CurrentLanguage = Languages::Undefined;
  static inline StringTable Strings;
  static inline pugi::xml_document LoadedLanguage;
  static inline bool LanguageLoaded = false;
  static inline std::string newbyLanguage;

  static inline LanguageSource languageSource_;
  static inline const engine::ResourceLoader* loader_ = nullptr;
  static inline std::optional<LocalisationError> lastError_;
  static inline std::string lastReported_;
};

}  // namespace velvoria
