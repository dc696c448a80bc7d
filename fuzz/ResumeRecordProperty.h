#pragma once
// What must hold for any text kept as a level in progress (LevelInProgress): the reader returns a board
// or names what is wrong (never crashes, hangs or recurses without bound), it refuses text longer or
// nested deeper than a board writes, and whatever it accepts is a whole board that survives writing and
// reading again unchanged. Checked by the libFuzzer target and, over the stored corpus and the inputs
// it found, by the resume tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/board/BoardState.h"

namespace velvoria {

// Null when the property holds for `bytes`, otherwise what broke.
inline std::optional<std::string> CheckResumeRecordProperty(std::span<const std::uint8_t> bytes) {
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string error;
  const std::optional<BoardState> board = BoardState::FromText(text, error);
  if (!board) {
    if (error.empty()) return "a refusal that names nothing";
    return std::nullopt;
  }
  if (text.size() > BoardState::kMaxTextSize) return "a text longer than the bound accepted";
  if (board->width < 1 || board->height < 1 ||
      board->cells.size() != std::size_t(board->width) * std::size_t(board->height))
    return "a board whose cells do not fill its size";
  if (board->score < 0 || board->score > BoardState::kMaxScore) return "a score out of its range";
  if (board->moves < 0 || board->moveNumber < 1) return "moves out of their range";
  const std::string written = board->ToText();
  const std::optional<BoardState> again = BoardState::FromText(written, error);
  if (!again) return "a board whose own text is refused: " + error;
  if (again->ToText() != written) return "a board that changes when written and read again";
  return std::nullopt;
}

}  // namespace velvoria
