#pragma once
// The desktop's language, named in English ("German", "Chinese"), as the localisation asks for it.
// It comes from the POSIX locale of the environment: LC_ALL, then LC_MESSAGES, then LANG, the first
// that is set and not empty. Locales the table does not know, and "C" and "POSIX", give "Unknown".

#include <functional>
#include <string>
#include <string_view>

namespace velvoria::engine {

class DeviceLanguage {
 public:
  // Reads one environment variable; returns null when it is not set.
  using Environment = std::function<const char*(const char*)>;

  // The language of the running process's environment.
  static std::string Name();
  // The language of a given environment (tests pass their own).
  static std::string Name(const Environment& environment);

  // The locale that decides the language: the first non-empty of LC_ALL, LC_MESSAGES and LANG, or
  // empty when none is set.
  static std::string ActiveLocale(const Environment& environment);
  // The English name of a locale's language: "de_DE.UTF-8" is "German", "pt_BR" is "Portuguese",
  // "zh_TW" is "Chinese". Anything unrecognised is "Unknown".
  static std::string FromLocale(std::string_view locale);
  // The language code of a locale, lower case: "de" for "de_DE.UTF-8@euro"; empty when the locale
  // does not start with a two- or three-letter code ("C", "POSIX", "").
  static std::string LanguageCode(std::string_view locale);
};

}  // namespace velvoria::engine
