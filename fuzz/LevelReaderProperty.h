#pragma once
// What must hold for any bytes handed to the level reader: it returns a record or an error (never
// crashes, hangs or allocates without bound), an error names an offset inside the input, and whatever
// it accepts survives writing and reading again unchanged. Checked by the libFuzzer target and, over the
// stored corpus and crash regressions, by the model tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/model/LevelCodec.h"
#include "game/msnrbf/MsnrbfReader.h"
#include "game/msnrbf/MsnrbfWriter.h"

namespace velvoria {

// Null when the property holds for `bytes`, otherwise what broke.
inline std::optional<std::string> CheckLevelReaderProperty(std::span<const std::uint8_t> bytes) {
  const auto graph = MsnrbfReader::Read(bytes);
  if (!graph.Ok()) {
    if (graph.Error().offset > bytes.size())
      return "an error offset past the end: " + graph.Error().Describe();
    if (graph.Error().message.empty()) return "an error without a message";
  } else {
    // Any graph the reader builds can be written and read back.
    const auto written = MsnrbfWriter::Write(graph.Value());
    if (!written.Ok()) return "a graph the writer refuses: " + written.Error().Describe();
    const auto reread = MsnrbfReader::Read(written.Value());
    if (!reread.Ok()) return "the writer's stream does not read back: " + reread.Error().Describe();
  }
  const auto level = LevelCodec::Decode(bytes);
  if (!level.Ok()) {
    if (level.Error().offset > bytes.size())
      return "a level error offset past the end: " + level.Error().Describe();
    return std::nullopt;
  }
  if (!graph.Ok()) return "a level decoded from a stream the reader refuses";
  const auto encoded = LevelCodec::Encode(level.Value());
  if (!encoded.Ok()) return "a decoded level the writer refuses: " + encoded.Error().Describe();
  const auto again = LevelCodec::Decode(encoded.Value());
  if (!again.Ok()) return "an encoded level that does not decode: " + again.Error().Describe();
  if (!(again.Value() == level.Value())) return "a level that changes when written and read again";
  return std::nullopt;
}

}  // namespace velvoria
