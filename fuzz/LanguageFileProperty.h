#pragma once
// What must hold for any bytes handed to the language-file reader: it returns a table or an error (never
// crashes, hangs or overflows its stack, whatever the nesting), an error names a line inside the text
// and a message and leaves no strings behind, every string it accepts is within the length bound, and
// reading the same bytes again gives the same answer. Checked by the libFuzzer target and, over the
// stored seeds and crash regressions, by the localisation tests.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/services/Localisation.h"

namespace velvoria {

// Null when the property holds for `bytes`, otherwise what broke.
inline std::optional<std::string> CheckLanguageFileProperty(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Localisation::StringTable strings{{"stale", "left from before"}};
  const auto error = Localisation::ReadLanguageFile(text, "fuzz.xml", strings);
  if (error) {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (error->file != "fuzz.xml") return "an error naming another file: " + error->ToString();
    if (error->line < 1 || error->line > lines)
      return "an error line outside the text (" + std::to_string(lines) + " lines): " + error->ToString();
    if (error->message.empty()) return "an error without a message";
    if (!strings.empty()) return "strings left behind by a refused file";
  } else {
    for (const auto& [key, value] : strings) {
      if (value.size() > Localisation::kMaxStringBytes)
        return "string \"" + key.substr(0, 60) + "\" accepted at " + std::to_string(value.size()) + " bytes";
    }
  }
  Localisation::StringTable again;
  const auto second = Localisation::ReadLanguageFile(text, "fuzz.xml", again);
  if (second != error || again != strings) return "a second reading of the same bytes gives another answer";
  return std::nullopt;
}

}  // namespace velvoria
