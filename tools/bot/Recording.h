#pragma once
// The recording of plays: many plays of the shipped levels, each kept as its level, seed, booster stock,
// moves (as --play words) and the board's --dump-json object at its end. `velvoria-bot record` makes it
// (every play in a process of its own, as the bot plays), `velvoria-bot replay` plays the moves again in this
// one process and compares each end dump byte for byte, so a change to the board's code that changes
// what a play reaches shows with the play and the JSON path where it first differs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Policy.h"
#include "game/board/BoardState.h"

namespace velvoria::engine {
class Engine;
}

namespace velvoria::bot {

struct RecordedPlay {
  int level = 1;
  std::uint64_t seed = 1;
  std::string policy;     // the policy that chose the moves (for the report; a replay does not need it)
  bool boosters = false;  // played with kBoosterStock of each in-level booster
  std::string moves;      // the --play words
  std::string dump;       // the board's --dump-json object at the end of the play
};

// The board's object of --dump-json (the board and its mission slots, without the interface's keys:
// windows, tutorial and the texts' boxes belong to the screens, not to the rules), "null" without one.
std::string BoardDump(engine::Engine& engine);

// One play as one JSON line, and back (none with `error` naming what is wrong).
std::string RecordedPlayJson(const RecordedPlay& play);
std::optional<RecordedPlay> RecordedPlayFromJson(const std::string& line, std::string& error);

// The whole recording: one JSON line per play, gzip-compressed when the name ends in ".gz" (a plain file
// reads as well). Reading names the file and line of the first bad play.
bool WriteRecording(const std::string& path, const std::vector<RecordedPlay>& plays, std::string& error);
std::optional<std::vector<RecordedPlay>> ReadRecording(const std::string& path, std::string& error);

// One part of what `record` plays: a policy, with or without boosters, some runs of some levels.
struct RecordPart {
  PolicyKind policy = PolicyKind::RANDOM;
  bool boosters = false;
  std::vector<int> levels;
  int runs = 1;
  std::uint64_t seed = 1;  // the base seed of the part's plays
};

// What `record` plays for `levels`: `randomRuns` random plays of each level without boosters and
// `boosterRuns` with them, and `lookaheadRuns` lookahead plays of each level, those of even levels with
// boosters. Each part has a base seed of its own, derived from `seed`.
std::vector<RecordPart> RecordPlan(const std::vector<int>& levels, int randomRuns, int boosterRuns,
                                   int lookaheadRuns, std::uint64_t seed);

// What a replay of one play reached.
struct ReplayResult {
  std::string error;       // the play could not be replayed (a bad move list, a level that fails)
  std::string dump;        // the board's --dump-json object at the end
  std::string difference;  // empty when the dump equals the recorded one byte for byte
  // The logic-only rules against the drawn game: after each drag or booster use that left an idle board,
  // the rules played the same move on the board before it (BoardRules), their clock where the drawn
  // one stood when the move began; how many were checked, and the first whose board differs from the
  // drawn one (empty when none).
  int rulesChecked = 0;
  std::string rulesDifference;
};

// Where the rules' board after a drag differs from the drawn one (the first cell, the score, the moves,
// the mission, the random generators), or empty. A stone's direction counts only on line destroyers.
std::string RulesDifference(const BoardState& rules, const BoardState& drawn);

// Replays the play in this process through the bot's game (no process of its own) and compares.
ReplayResult ReplayPlay(const RecordedPlay& play);

// Where two dumps first differ: the JSON path and both values ("cells[12].item.number: 4 recorded, 8
// now"), or the byte offset when both parse to equal values; empty when they are equal.
std::string FirstDifference(const std::string& recorded, const std::string& now);

// A deterministic sample of `n` plays (their indices, in recording order): the levels are taken in
// turn, a play of each chosen by `seed`, so a sample as large as the number of levels covers each once.
// All plays when `n` is 0 or covers them all.
std::vector<std::size_t> SampleOf(const std::vector<RecordedPlay>& plays, std::size_t n, std::uint64_t seed);

}  // namespace velvoria::bot
