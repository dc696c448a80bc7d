/*
 * Writes played games to a file, reads them back and plays them again to show where the board's
 * behaviour has changed. A play travels as one JSON line, and reading stops at the first line that
 * does not hold one. ReplayPlay feeds the stored moves to a BotGame one at a time and makes two
 * separate checks: the end dump against the recorded one, and, between idle boards, the logic-only
 * rules against the drawn board. Both report only the first difference, since later ones usually
 * follow from it. RecordPlan and SampleOf depend only on their arguments, so the same seed gives
 * the same plan and sample.
 */
#include "Recording.h"

#include "game/board/BoardRules.h"
#include "game/board/GameBoard.h"
#include "game/model/Enums.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "BotGame.h"
#include "StatePolicy.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/GameScene.h"

namespace velvoria::bot {

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// A recording larger than this is no recording of ours.
constexpr std::size_t kMaxRecordingBytes = std::size_t(1) << 30;

// The size test must come first: the subtraction is unsigned and would wrap round for a text
// shorter than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Keeps a message short when the differing value is a whole object: 77 characters and three dots
// make 80.
std::string Shown(const Json& value) {
  std::string text = value.dump();
  return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// The first path at which `a` and `b` differ, appended to `path`; false when they are equal.
bool Differ(const Json& a, const Json& b, std::string& path, std::string& what) {
  // The parser gives 1 and 1.0 different types, so they count as different here. The path is left
  // as the caller built it.
  if (a.type() != b.type()) {
    what = Shown(a) + " recorded, " + Shown(b) + " now";
    return true;
  }
  if (a.is_object()) {
    // Keys are looked up by name, so a different order of the same keys is no difference here;
    // FirstDifference then falls back to the byte offset.
    for (auto it = a.begin(); it != a.end(); ++it) {
      const std::string here = path + (path.empty() ? "" : ".") + it.key();
      if (!b.contains(it.key())) {
        path = here;
        what = "recorded, missing now";
        return true;
      }
      // The recursion works on a copy, so a member that turns out equal leaves the path clean for
      // the next one.
      std::string sub = here;
      if (Differ(it.value(), b.at(it.key()), sub, what)) {
        path = sub;
        return true;
      }
    }
    // Members on both sides have been compared by now, so only keys new in the second value are
    // left to find.
    for (auto it = b.begin(); it != b.end(); ++it) {
      if (!a.contains(it.key())) {
        path += (path.empty() ? "" : ".") + it.key();
        what = "missing in the recording, " + Shown(it.value()) + " now";
        return true;
      }
    }
    return false;
  }
  if (a.is_array()) {
    // Shared elements are compared before the lengths, so a changed element is named rather than
    // the length. With 3 elements recorded and 5 now, the first 3 equal, the path ends in [3], the
    // first index without a partner.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
      std::string sub = path + "[" + std::to_string(i) + "]";
      if (Differ(a[i], b[i], sub, what)) {
        path = sub;
        return true;
      }
    }
    if (a.size() != b.size()) {
      path += "[" + std::to_string(common) + "]";
      what = std::to_string(a.size()) + " elements recorded, " + std::to_string(b.size()) + " now";
      return true;
    }
    return false;
  }
  if (a != b) {
    what = Shown(a) + " recorded, " + Shown(b) + " now";
    return true;
  }
  return false;
}

// Unsigned arithmetic wraps the same way on every platform, so the result does too. Zero maps to
// zero, which is why the callers add a constant before mixing.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::string BoardDump(engine::Engine& engine) {
  // The fallback is itself valid JSON, so a play without a board can still be stored and compared
  // like the others.
  return GameSceneJson(engine.GetWorld().SceneRoot()).value_or("null");
}

std::string RecordedPlayJson(const RecordedPlay& play) {
  // The dump goes in as a string, not as a nested object, so its exact bytes survive for the
  // comparison. Line breaks inside strings are escaped, which keeps a play on one line.
  const Json j = {{"level", play.level},       {"seed", play.seed},   {"policy", play.policy},
                  {"boosters", play.boosters}, {"moves", play.moves}, {"dump", play.dump}};
  return j.dump();
}

std::optional<RecordedPlay> RecordedPlayFromJson(const std::string& line, std::string& error) {
  // With exceptions turned off, bad text gives a discarded value, which is no object and so ends
  // in the same error.
  const Json j = Json::parse(line, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  RecordedPlay play;
  // at() throws on a missing key and get() on a wrong type, so one handler covers all six fields.
  // Keys beyond these are ignored.
  try {
    play.level = j.at("level").get<int>();
    play.seed = j.at("seed").get<std::uint64_t>();
    play.policy = j.at("policy").get<std::string>();
    play.boosters = j.at("boosters").get<bool>();
    play.moves = j.at("moves").get<std::string>();
    play.dump = j.at("dump").get<std::string>();
  } catch (const nlohmann::json::exception& e) {
    error = std::string("a key is missing or of the wrong type (") + e.what() + ")";
    return std::nullopt;
  }
  if (play.level < 1) {
    error = "level " + std::to_string(play.level) + " is no level";
    return std::nullopt;
  }
  return play;
}

bool WriteRecording(const std::string& path, const std::vector<RecordedPlay>& plays, std::string& error) {
  const bool compressed = EndsWith(path, ".gz");
  // The T in the mode makes zlib write the bytes as they are, without a gzip wrapper, so both
  // kinds of file share the code below.
  gzFile out = gzopen(path.c_str(), compressed ? "wb9" : "wbT");
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  bool ok = true;
  for (const RecordedPlay& play : plays) {
    const std::string line = RecordedPlayJson(play) + "\n";
    if (gzwrite(out, line.data(), unsigned(line.size())) != int(line.size())) {
      ok = false;
      break;
    }
  }
  // Closing flushes what zlib still holds, so a full disk may show only here. It also has to run
  // after a failed write, to release the handle.
  if (gzclose(out) != Z_OK) ok = false;
  if (!ok) error = "cannot write " + path;
  return ok;
}

std::optional<std::vector<RecordedPlay>> ReadRecording(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error code overload reports a missing path as false instead of throwing.
  if (!fs::is_regular_file(path, ec)) {
    error = path + " is not a file";
    return std::nullopt;
  }
  // Reading goes by the file's content, not its name: zlib passes a file without a gzip header
  // through unchanged.
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  int got = 0;
  // The limit is on the unpacked size, which a small compressed file can far exceed. The text can
  // pass it by at most one buffer before the loop stops, enough for the size test below to notice.
  while ((got = gzread(in, buffer, sizeof buffer)) > 0 && text.size() <= kMaxRecordingBytes)
    text.append(buffer, std::size_t(got));
  int status = Z_OK;
  const char* why = got < 0 ? gzerror(in, &status) : nullptr;
  gzclose(in);
  if (got < 0) {
    error = path + ": " + (why ? why : "cannot be decompressed");
    return std::nullopt;
  }
  if (text.size() > kMaxRecordingBytes) {
    error = path + " is larger than a recording can be";
    return std::nullopt;
  }
  std::vector<RecordedPlay> plays;
  std::size_t start = 0;
  // The number also moves on for empty lines, so the one in an error is the line an editor shows.
  for (int lineNumber = 1; start < text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line break; start then lands past the end and the loop finishes.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    std::string why;
    std::optional<RecordedPlay> play = RecordedPlayFromJson(line, why);
    if (!play) {
      error = path + ":" + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
    plays.push_back(std::move(*play));
  }
  // An empty recording is an error, as a replay of nothing would otherwise look like a success.
  if (plays.empty()) {
    error = path + " holds no plays";
    return std::nullopt;
  }
  return plays;
}

std::vector<RecordPart> RecordPlan(const std::vector<int>& levels, int randomRuns, int boosterRuns,
                                   int lookaheadRuns, std::uint64_t seed) {
  std::vector<RecordPart> parts;
  // The offset on the seed belongs to the kind of part, not to its place in the list, so leaving
  // one part out does not change the seeds of the others.
  if (randomRuns > 0) parts.push_back({PolicyKind::RANDOM, false, levels, randomRuns, seed});
  if (boosterRuns > 0) parts.push_back({PolicyKind::RANDOM, true, levels, boosterRuns, seed + 1});
  if (lookaheadRuns > 0) {
    std::vector<int> odd, even;
    // Levels 1 to 4 split into 1 and 3 without boosters, 2 and 4 with them. A half with no levels
    // makes no part.
    for (int level : levels) (level % 2 ? odd : even).push_back(level);
    if (!odd.empty()) parts.push_back({PolicyKind::LOOKAHEAD, false, odd, lookaheadRuns, seed + 2});
    if (!even.empty()) parts.push_back({PolicyKind::LOOKAHEAD, true, even, lookaheadRuns, seed + 3});
  }
  return parts;
}

std::string RulesDifference(const BoardState& rules, const BoardState& drawn) {
  // Only line destroyers read their direction; another stone keeps whatever its pooled node last had.
  const auto direction = [](const BoardState::Cell& c) {
    return c.itemType == ItemType::LINE_DESTROYER || c.itemType == ItemType::SUPER_LINE_DESTROYER
               ? int(c.orientation)
               : 0;
  };
  const auto cell = [&](std::size_t i) {
    const BoardState::Cell& c = rules.cells[i];
    const BoardState::Cell& d = drawn.cells[i];
    const auto text = [&](const BoardState::Cell& e) {
      return std::string(EnumName(e.type)) + " health " + std::to_string(e.health) + " stone " +
             std::to_string(e.number) + " " + std::string(EnumName(e.itemType)) + " " +
             std::to_string(direction(e));
    };
    // Cells are stored row by row: with a width of 7, index 16 is x = 16 % 7 = 2 and y = 16 / 7 =
    // 2.
    return "the cell " + std::to_string(int(i) % rules.width) + "," + std::to_string(int(i) / rules.width) +
           ": " + text(c) + " by the rules, " + text(d) + " drawn";
  };
  // Must come before the loop, which uses one index for both lists.
  if (rules.cells.size() != drawn.cells.size()) return "the size";
  for (std::size_t i = 0; i < rules.cells.size(); ++i) {
    const BoardState::Cell& c = rules.cells[i];
    const BoardState::Cell& d = drawn.cells[i];
    if (c.type != d.type || c.health != d.health || c.open != d.open || c.dragItem != d.dragItem ||
        c.number != d.number || c.itemType != d.itemType || direction(c) != direction(d))
      return cell(i);
  }
  if (rules.score != drawn.score)
    return "the score: " + std::to_string(rules.score) + " by the rules, " + std::to_string(drawn.score) +
           " drawn";
  if (rules.moves != drawn.moves || rules.moveNumber != drawn.moveNumber) return "the moves";
  if (!(rules.mission == drawn.mission)) return "the mission";
  // Checked last, because it matters even when the boards look alike: generators that have drifted
  // apart would make later moves differ.
  if (rules.rand != drawn.rand || rules.itemsRand != drawn.itemsRand) return "the random generators' state";
  return {};
}

ReplayResult ReplayPlay(const RecordedPlay& play) {
  ReplayResult result;
  // An empty text is a play that ended without a move, not a bad list, so it does not go through
  // the parser.
  std::optional<std::vector<ScriptedMove>> moves =
      play.moves.empty() ? std::vector<ScriptedMove>() : ParseScriptedMoves(play.moves);
  if (!moves) {
    result.error = "its moves do not read as --play words";
    return result;
  }
  PlaySetup setup;
  setup.level = play.level;
  setup.seed = play.seed;
  setup.boosters = play.boosters;
  // The index of the next move to hand over, so next - 1 is the one just played. The lambda holds
  // this and the two values below by reference, so they are declared before the game and outlive
  // it.
  std::size_t next = 0;
  std::optional<BoardRules> rules;
  std::optional<BoardState> before;  // the idle board before the last drag handed over
  // The moves are handed over as the bot's policy handed them over when it played: one each time the
  // board has been idle for a frame, then none, which ends the play. At each idle board the rules check
  // the drag before it.
  BotGame game(setup, [&](GameBoard& board) -> std::optional<ScriptedMove> {
    if (board.State() == GameState::IDLE) {
      // Made once, on the first idle board, and then used for every check of the play.
      if (!rules) rules.emplace(RulesLevel::Of(board));
      BoardState now = StateOf(board);
      // A drag moves the move number on; a power hit or a swap leaves it and changes the board.
      const bool checkable = before && next > 0 &&
                             ((*moves)[next - 1].kind == ScriptedMove::Kind::DRAG
                                  ? now.moveNumber == before->moveNumber + 1
                                  : !(now.cells == before->cells) || now.score != before->score);
      if (checkable) {
        const ScriptedMove& m = (*moves)[next - 1];
        BoardState expected = *before;
        // Set before the rules play, so that they start from the same point of the clock as the
        // drawn move did.
        expected.clockPhase = BoardState::ClockPhaseOf(board.ActionStartTicks());
        if (m.kind == ScriptedMove::Kind::DRAG)
          rules->Play(expected, {{m.fromX, m.fromY}, {m.toX, m.toY}});
        else
          PlayBooster(*rules, expected, m);
        // Every check is counted, but only the first difference is kept.
        ++result.rulesChecked;
        const std::string difference = RulesDifference(expected, now);
        if (!difference.empty() && result.rulesDifference.empty())
          result.rulesDifference = "move " + std::to_string(next) + " (" + MoveText(m) + "): " + difference;
      }
      // Cleared even when no check was made, so a later board is never compared with one from more
      // than a move ago.
      before.reset();
      if (next < moves->size()) {
        const ScriptedMove& m = (*moves)[next];
        // Only moves the rules can play themselves leave a board behind to check against; after
        // any other kind the next check is skipped.
        const bool ruled =
            m.kind == ScriptedMove::Kind::DRAG ||
            (m.kind == ScriptedMove::Kind::BOOSTER &&
             (m.booster == BoosterType::POWER_HIT || m.booster == BoosterType::REPLACE ||
              m.booster == BoosterType::DESTROY_ONE_TYPE || m.booster == BoosterType::MERGE_ONE_TYPE));
        if (ruled) before = std::move(now);
      }
    }
    if (next >= moves->size()) return std::nullopt;
    return (*moves)[next++];
  });
  // Start may fail without a text of its own, and an empty error would read as success.
  if (!game.Start(result.error)) {
    if (result.error.empty()) result.error = "the level could not be started";
    return result;
  }
  if (!game.Run()) {
    result.error = "the play did not end within " + std::to_string(setup.maxFrames) + " frames";
    return result;
  }
  // A play that ends early still gets its dump, but it is not compared: with moves left over, the
  // end boards would differ for that reason alone.
  if (next < moves->size()) {
    result.error = "the play ended after " + std::to_string(next) + " of its " +
                   std::to_string(moves->size()) + " moves";
  }
  // The dump is read from the game's own engine, so it has to be taken before the game goes out of
  // scope.
  result.dump = BoardDump(game.GetEngine());
  if (result.error.empty()) result.difference = FirstDifference(play.dump, result.dump);
  return result;
}

std::string FirstDifference(const std::string& recorded, const std::string& now) {
  // Equal bytes are the usual case and need no parsing.
  if (recorded == now) return "";
  const Json a = Json::parse(recorded, nullptr, false);
  const Json b = Json::parse(now, nullptr, false);
  std::string path, what;
  if (!a.is_discarded() && !b.is_discarded() && Differ(a, b, path, what))
    return (path.empty() ? std::string("the dump") : path) + ": " + what;
  // Reached when a dump is no JSON, or when both hold equal values written differently, such as
  // another key order. The offset counts from 0; if one text is the start of the other, it is the
  // shorter one's length.
  std::size_t at = 0;
  while (at < recorded.size() && at < now.size() && recorded[at] == now[at]) ++at;
  return "the dumps differ from byte " + std::to_string(at) +
         (a.is_discarded()   ? " (the recorded one is no JSON)"
          : b.is_discarded() ? " (this one is no JSON)"
                             : "");
}

std::vector<std::size_t> SampleOf(const std::vector<RecordedPlay>& plays, std::size_t n, std::uint64_t seed) {
  std::vector<std::size_t> chosen;
  if (n == 0 || n >= plays.size()) {
    for (std::size_t i = 0; i < plays.size(); ++i) chosen.push_back(i);
    return chosen;
  }
  // The map keeps the levels in ascending order, so the rounds below run the same way each time.
  std::map<int, std::vector<std::size_t>> byLevel;
  for (std::size_t i = 0; i < plays.size(); ++i) byLevel[plays[i].level].push_back(i);
  // Each level's plays in an order of the seed's (Fisher-Yates on our own mixer, the same everywhere).
  std::uint64_t state = Mix(seed + 0x9E3779B97F4A7C15ull);
  for (auto& [level, list] : byLevel) {
    // Swaps the last open place with one at or before it: for 3 plays i is 3, then 2, with picks
    // from 0 to 2 and from 0 to 1. The state runs on from level to level, so one level's order
    // also depends on how many plays the lower levels have.
    for (std::size_t i = list.size(); i > 1; --i) {
      state = Mix(state + 0x9E3779B97F4A7C15ull);
      std::swap(list[i - 1], list[state % i]);
    }
  }
  // Ends because n is smaller than the number of plays here. With three plays of level 1, one of
  // level 2 and n = 3, round 0 takes one of each and round 1 a second of level 1.
  for (std::size_t round = 0; chosen.size() < n; ++round) {
    for (auto& [level, list] : byLevel) {
      if (round < list.size() && chosen.size() < n) chosen.push_back(list[round]);
    }
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

}  // namespace velvoria::bot
