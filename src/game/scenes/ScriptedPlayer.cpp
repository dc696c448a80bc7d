/*
 * Turns a script's text into moves and plays them one after another, in coroutines that queue
 * pointer, key and back input on the engine and yield frames in between. Parsing is all or
 * nothing: one bad word rejects the whole script. Play sends presses, back and keys to their own
 * routines and the rest to PlayOnBoard, then draws further moves from `nextMove`. A step that
 * cannot be done records itself through Fail, which Play checks after the routines that can fail.
 * Both ways out of Play call `onFinished` when it is set.
 */
#include "game/scenes/ScriptedPlayer.h"

#include "game/map/Map.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/model/EventManager.h"
#include "game/scenes/ScriptedInterface.h"

namespace velvoria {

namespace {

// The whole text must be a number from 0 to 999: "12" passes, while "12a", "-1", "+5" and "1000"
// fail. `out` may already be overwritten when this returns false, so a caller must drop the value
// then.
bool ReadInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 0 && out < 1000;
}

// Splits at the first comma, so "3,4" gives 3 and 4, and "3,4,5" fails because "4,5" is not a
// whole number.
bool ReadCell(std::string_view text, int& x, int& y) {
  auto comma = text.find(',');
  return comma != std::string_view::npos && ReadInt(text.substr(0, comma), x) &&
         ReadInt(text.substr(comma + 1), y);
}

// The same form as a drag word in the script, so a reported step can be found in the text it came
// from.
std::string Describe(const ScriptedMove& m) {
  return std::to_string(m.fromX) + "," + std::to_string(m.fromY) + ">" + std::to_string(m.toX) + "," +
         std::to_string(m.toY);
}

// The booster words' names.
constexpr std::pair<std::string_view, BoosterType> kBoosterWords[] = {
    {"power", BoosterType::POWER_HIT},
    {"replace", BoosterType::REPLACE},
    {"meteor", BoosterType::DESTROY_ONE_TYPE},
    {"mergeone", BoosterType::MERGE_ONE_TYPE}};

std::optional<BoosterType> BoosterOfWord(std::string_view name) {
  for (const auto& [word, type] : kBoosterWords)
    if (word == name) return type;
  return std::nullopt;
}

// Reads the table the parser uses, so a booster named in a message has the word the script would
// use; a type missing from the table gives an empty word.
std::string_view WordOfBooster(BoosterType type) {
  for (const auto& [word, booster] : kBoosterWords)
    if (booster == type) return word;
  return {};
}

// "power@3,4", "replace@1,2>3,4", "cancel@meteor".
std::optional<ScriptedMove> ParseBoosterWord(std::string_view word) {
  // The word must contain '@', which ParseScriptedMoves checks before calling. Without one, `at +
  // 1` would wrap round to 0 and `rest` would be the whole word.
  const auto at = word.find('@');
  const std::string_view name = word.substr(0, at);
  const std::string_view rest = word.substr(at + 1);
  ScriptedMove m;
  // A cancel names a booster where the others name cells, so its cells keep their default of 0,0
  // and mean nothing.
  if (name == "cancel") {
    const auto type = BoosterOfWord(rest);
    if (!type) return std::nullopt;
    m.kind = ScriptedMove::Kind::CANCEL_BOOSTER;
    m.booster = *type;
    return m;
  }
  const auto type = BoosterOfWord(name);
  if (!type) return std::nullopt;
  m.kind = ScriptedMove::Kind::BOOSTER;
  m.booster = *type;
  if (*type == BoosterType::REPLACE) {
    const auto arrow = rest.find('>');
    if (arrow == std::string_view::npos || !ReadCell(rest.substr(0, arrow), m.fromX, m.fromY) ||
        !ReadCell(rest.substr(arrow + 1), m.toX, m.toY))
      return std::nullopt;
    return m;
  }
  if (!ReadCell(rest, m.fromX, m.fromY)) return std::nullopt;
  // A booster on one cell gets that cell as its second too, so the check of both cells in
  // UseBooster holds for it without a special case.
  m.toX = m.fromX;
  m.toY = m.fromY;
  return m;
}

constexpr int kDragFrames = 8;  // a quick but visible drag

bool ValidButtonName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  // The characters are taken as unsigned char because std::isalnum is undefined for negative
  // values, which a plain char can hold.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

constexpr std::string_view kKeyWord = "key@";

}  // namespace

// Uses the prefix and the lookup of ParseScriptedMoves, which only says that a script is
// malformed; this tells which key name was the cause. A bare "key@" returns an empty string, which
// is not the same as no result.
std::optional<std::string> UnknownKeyName(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word.rfind(kKeyWord, 0) != 0) continue;
    const std::string name = word.substr(kKeyWord.size());
    if (name.empty() || engine::KeyFromName(name.c_str()) == 0) return name;
  }
  return std::nullopt;
}

// The order of the tests matters: "press@", "key@" and "tap@" come before the general test for
// '@', which would hand them to the booster parser and have the script rejected. A text with no
// words also gives none.
std::optional<std::vector<ScriptedMove>> ParseScriptedMoves(const std::string& text) {
  std::vector<ScriptedMove> moves;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "back") {
      moves.push_back({0, 0, 0, 0, ScriptedMove::Kind::BACK, {}});
      continue;
    }
    if (word.rfind("press@", 0) == 0) {
      const std::string name = word.substr(6);
      if (!ValidButtonName(name)) return std::nullopt;
      moves.push_back({0, 0, 0, 0, ScriptedMove::Kind::PRESS, name});
      continue;
    }
    if (word.rfind(kKeyWord, 0) == 0) {
      ScriptedMove m;
      m.kind = ScriptedMove::Kind::KEY;
      m.key = engine::KeyFromName(word.substr(kKeyWord.size()).c_str());
      if (m.key == 0) return std::nullopt;
      moves.push_back(m);
      continue;
    }
    if (word.rfind("tap@", 0) == 0) {
      ScriptedMove m;
      m.kind = ScriptedMove::Kind::TAP;
      if (!ReadCell(std::string_view(word).substr(4), m.fromX, m.fromY)) return std::nullopt;
      m.toX = m.fromX;
      m.toY = m.fromY;
      moves.push_back(m);
      continue;
    }
    if (word.find('@') != std::string::npos) {
      auto booster = ParseBoosterWord(word);
      if (!booster) return std::nullopt;
      moves.push_back(*booster);
      continue;
    }
    // What is left must be a drag, the default kind: "1,2>1,3" splits at the arrow into the cells
    // 1,2 and 1,3.
    auto arrow = word.find('>');
    if (arrow == std::string::npos) return std::nullopt;
    ScriptedMove m;
    std::string_view w(word);
    if (!ReadCell(w.substr(0, arrow), m.fromX, m.fromY) || !ReadCell(w.substr(arrow + 1), m.toX, m.toY))
      return std::nullopt;
    moves.push_back(m);
  }
  if (moves.empty()) return std::nullopt;
  return moves;
}

ScriptedPlayer::ScriptedPlayer(engine::Engine& engine, std::vector<ScriptedMove> moves, BoardView board)
    : Node("ScriptedPlayer"), engine_(engine), moves_(std::move(moves)), board_(std::move(board)) {}

void ScriptedPlayer::Start() {
  StartRoutine(Play());
}

// Keeps the first failure only. Failed() reads `skipped_`, so the step and its reason must be
// recorded together.
void ScriptedPlayer::Fail(std::string step, std::string why) {
  if (Failed()) return;
  skipped_.push_back(std::move(step));
  failure_ = std::move(why);
}

// The answer comes back through `taken`, which must outlive the wait; callers keep it as a local
// and await this at once.
engine::Routine ScriptedPlayer::WaitForTouch(engine::Vec2 at, bool& taken) {
  engine::World& world = engine_.GetWorld();
  const double deadline = world.GetTime().RealtimeSinceStartup() + kButtonWait;
  const auto takes = [&] { return board_.isIdle() && (!board_.takesTouch || board_.takesTouch(at)); };
  co_await engine::WaitUntil([&] { return takes() || world.GetTime().RealtimeSinceStartup() >= deadline; });
  // Asked again after the wait, which may have ended by readiness or by the deadline; a board that
  // becomes ready just as time runs out still counts.
  taken = takes();
}

void ScriptedPlayer::Pointer(void (engine::Input::*action)(engine::Vec2), engine::Vec2 world) {
  // The pixel is worked out now and captured by value, so a camera that moves before the queued
  // action runs does not shift the touch.
  engine::Vec2 pixel = engine_.GetCamera().WorldToScreen(world);
  engine_.QueueInput([action, pixel](engine::Input& input) { (input.*action)(pixel); });
}

engine::Routine ScriptedPlayer::Drag(engine::Vec2 from, engine::Vec2 to) {
  Pointer(&engine::Input::PressPointer, from);
  co_await engine::NextFrame();
  for (int i = 1; i <= kDragFrames; ++i) {
    // The fraction runs from 1/8 to 8/8, so the last move lies on the target before the release.
    // From x = 0 to x = 80 the finger passes 10, 20 and so on up to 80; the cast keeps the
    // division from being an integer one.
    Pointer(&engine::Input::MovePointer, engine::Vec2::Lerp(from, to, float(i) / kDragFrames));
    co_await engine::NextFrame();
  }
  Pointer(&engine::Input::ReleasePointer, to);
  co_await engine::NextFrame();
}

engine::Routine ScriptedPlayer::Tap(engine::Vec2 at) {
  Pointer(&engine::Input::PressPointer, at);
  co_await engine::NextFrame();
  Pointer(&engine::Input::ReleasePointer, at);
  co_await engine::NextFrame();
}

engine::Routine ScriptedPlayer::UseBooster(const ScriptedMove& move) {
  // Rebuilds the script's word for the messages, such as "power@3,4", "replace@1,2>3,4" or
  // "cancel@meteor".
  const std::string word = move.kind == ScriptedMove::Kind::CANCEL_BOOSTER
                               ? "cancel@" + std::string(WordOfBooster(move.booster))
                               : std::string(WordOfBooster(move.booster)) + "@" +
                                     (move.booster == BoosterType::REPLACE
                                          ? Describe(move)
                                          : std::to_string(move.fromX) + "," + std::to_string(move.fromY));
  // Running out of a booster is not a failure: the step is reported and left uncounted, and the
  // script goes on. With `boosterCount` unset the stock is not checked.
  if (board_.boosterCount && board_.boosterCount(move.booster) <= 0) {
    std::fprintf(stderr, "velvoria: --play: no %s booster left for %s\n",
                 std::string(EnumName(move.booster)).c_str(), word.c_str());
    co_return;
  }
  const auto from = board_.cellWorldPosition(move.fromX, move.fromY);
  const auto to = board_.cellWorldPosition(move.toX, move.toY);
  // A cancel has no cells of its own, so it passes here even when the lookup found none; `from`
  // and `to` must not be dereferenced for it.
  if (move.kind == ScriptedMove::Kind::BOOSTER && (!from || !to)) {
    Fail(word, "no such cells for " + word);
    co_return;
  }
  if (move.kind == ScriptedMove::Kind::BOOSTER) {
    bool taken = false;
    // The wait comes before the booster's button, so a step that fails here leaves no booster
    // chosen.
    co_await WaitForTouch(*from, taken);
    if (!taken) {
      Fail(word,
           "the board took no touch for " + word + " within " + std::to_string(int(kButtonWait)) + " s");
      co_return;
    }
  }
  // The booster's button, then its touches: a cancel touches far beside the board.
  EventManager::OnBoosterButtonPressed(move.booster);
  co_await engine::NextFrame();
  if (move.kind == ScriptedMove::Kind::CANCEL_BOOSTER) {
    co_await Tap(engine_.GetCamera().position + engine::Vec2{0.0f, 1000.0f});
  } else {
    co_await Tap(*from);
    // Only this booster takes a second touch; for the others `to` repeats `from`, and tapping it
    // would be a touch too many.
    if (move.booster == BoosterType::REPLACE) co_await Tap(*to);
  }
  ++played_;
  co_await engine::NextFrame();
}

// Waits until the button can be pressed (at most kButtonWait seconds), then taps its centre as a
// player would: a press, and the release in the next frame.
engine::Routine ScriptedPlayer::PressButton(std::string name) {
  engine::World& world = engine_.GetWorld();
  const double deadline = world.GetTime().RealtimeSinceStartup() + kButtonWait;
  // Polled until it holds, so the reveal is asked for again on each poll and PressPoint then
  // judges the button where it is now.
  const auto ready = [&] {
    // A level button off the screen is scrolled into view first, as a player would.
    if (Map* map = Map::FindIn(world.SceneRoot())) map->RevealButton(name);
    return PressPoint(world, name).has_value();
  };
  const auto late = [&] { return world.GetTime().RealtimeSinceStartup() >= deadline; };
  std::optional<engine::Vec2> at;
  // A button must still be there a frame later; one covered in between (the level-start banner comes
  // over the game screen a frame after it shows) is waited for again.
  while (!at && !late()) {
    // Time running out ends the wait too, and the button is still looked up once more below, so
    // one that appears at the last moment is pressed. If it is gone after the extra frame, the
    // loop waits again within the same deadline.
    co_await engine::WaitUntil([&] { return ready() || late(); });
    co_await engine::NextFrame();
    at = PressPoint(world, name);
  }
  if (!at) {
    Fail("press@" + name, "no button " + name + " to press");
    co_return;
  }
  // Press and release share this one pixel, so a button that moves or changes size when pressed
  // does not alter where the finger lifts.
  const engine::Vec2 pixel = engine_.GetCamera().CanvasToScreen(*at);
  engine_.QueueInput([pixel](engine::Input& input) { input.PressPointer(pixel); });
  co_await engine::NextFrame();
  engine_.QueueInput([pixel](engine::Input& input) { input.ReleasePointer(pixel); });
  co_await engine::NextFrame();
  ++played_;
}

// The back key once the interface has settled (a moving window or a button press would not hear it).
engine::Routine ScriptedPlayer::PressBack() {
  engine::World& world = engine_.GetWorld();
  co_await engine::WaitUntil([&] { return InterfaceSettled(world); });
  co_await engine::NextFrame();
  engine_.QueueInput([](engine::Input& input) { input.PressBack(); });
  co_await engine::NextFrame();
  ++played_;
}

// A key once the interface has settled and the board would hear it, then a frame for it to act.
engine::Routine ScriptedPlayer::PressKey(int key) {
  engine::World& world = engine_.GetWorld();
  const double deadline = world.GetTime().RealtimeSinceStartup() + kBoardWait;
  // `takesKeys` can hold while the board is not idle, as with a lifted stone waiting for its drop;
  // falling back on isIdle alone would keep such keys waiting.
  const auto ready = [&] {
    return InterfaceSettled(world) && (board_.takesKeys ? board_.takesKeys() : board_.isIdle());
  };
  // The deadline only ends the wait: the key is sent and counted even if the board never became
  // ready, so this routine does not fail the script.
  co_await engine::WaitUntil([&] { return ready() || world.GetTime().RealtimeSinceStartup() >= deadline; });
  co_await engine::NextFrame();
  engine_.QueueInput([key](engine::Input& input) { input.KeyDown(key); });
  co_await engine::NextFrame();
  ++played_;
}

engine::Routine ScriptedPlayer::DismissNotes(engine::Vec2 at) {
  // The note is looked for afresh each round, since another may follow the one just tapped. The
  // limit of kNotesPerMove, 4, keeps a note that will not go from holding the script for ever.
  for (int note = 0; note < kNotesPerMove && board_.noteShowing && board_.noteShowing(); ++note) {
    co_await Tap(at);
    co_await engine::NextFrame();
  }
}

// `move` is a reference held across suspensions, so the caller must keep the move alive until this
// ends; Play awaits it while the move sits in `moves_` or in a local of its own.
engine::Routine ScriptedPlayer::PlayOnBoard(const ScriptedMove& move) {
  if (move.kind == ScriptedMove::Kind::BOOSTER || move.kind == ScriptedMove::Kind::CANCEL_BOOSTER) {
    co_await UseBooster(move);
    co_return;
  }
  auto from = board_.cellWorldPosition(move.fromX, move.fromY);
  auto to = board_.cellWorldPosition(move.toX, move.toY);
  const std::string step = move.kind == ScriptedMove::Kind::TAP
                               ? "tap@" + std::to_string(move.fromX) + "," + std::to_string(move.fromY)
                               : Describe(move);
  if (!from || !to) {
    Fail(step,
         (move.kind == ScriptedMove::Kind::TAP ? "no such cell for " : "no such cells for the move ") + step);
    co_return;
  }
  // A drag made while a window still covers the board, or while one moves, would be lost.
  bool taken = false;
  co_await WaitForTouch(*from, taken);
  if (!taken) {
    Fail(step, "the board took no touch for " + step + " within " + std::to_string(int(kButtonWait)) + " s");
    co_return;
  }
  // A tap leaves notes alone, since it may itself be the tap meant for a note; dismissing them
  // first would spend it on the cell beneath.
  if (move.kind == ScriptedMove::Kind::TAP) {
    co_await Tap(*from);
    ++played_;
    co_await engine::NextFrame();
    co_return;
  }
  co_await DismissNotes(*from);
  // The finger stops short of the cell by the shift at which the held stone is drawn: for a target
  // at (5, 3) and a shift of (0, 1) it ends at (5, 2), with the stone over (5, 3). The live shift
  // is preferred because the board may have changed since the player was made.
  co_await Drag(*from, *to - (board_.currentDragShift ? board_.currentDragShift() : board_.dragShift));
  ++played_;
  co_await engine::NextFrame();
}

engine::Routine ScriptedPlayer::Play() {
  for (const ScriptedMove& move : moves_) {
    if (move.kind == ScriptedMove::Kind::PRESS) {
      co_await PressButton(move.button);
      if (Failed()) break;
      continue;
    }
    if (move.kind == ScriptedMove::Kind::BACK) {
      co_await PressBack();
      continue;
    }
    if (move.kind == ScriptedMove::Kind::KEY) {
      co_await PressKey(move.key);
      continue;
    }
    // Idle for a whole frame, so the board has settled and is reading touches. A board that never
    // settles (a paused game stops it) fails the step in PlayOnBoard.
    {
      engine::World& world = engine_.GetWorld();
      // With WaitForTouch behind it, a board that never becomes idle fails a step on existing
      // cells after about 70 seconds: 60 here and 10 there.
      const double deadline = world.GetTime().RealtimeSinceStartup() + kBoardWait;
      co_await engine::WaitUntil(
          [&] { return board_.isIdle() || world.GetTime().RealtimeSinceStartup() >= deadline; });
    }
    co_await engine::NextFrame();
    co_await PlayOnBoard(move);
    if (Failed()) break;
  }
  while (nextMove && !Failed()) {
    co_await engine::WaitUntil([this] { return board_.isIdle(); });
    co_await engine::NextFrame();
    // A move source decides on the board as it is: the notes before its move go first (a tap anywhere on
    // the board, in the middle of the view).
    co_await DismissNotes(engine_.GetCamera().position);
    // Kept in a local because PlayOnBoard holds a reference to it. No move ends the loop, and so
    // does a press, back or key, which PlayOnBoard has no branch for.
    const std::optional<ScriptedMove> move = nextMove();
    if (!move || move->kind == ScriptedMove::Kind::PRESS || move->kind == ScriptedMove::Kind::BACK ||
        move->kind == ScriptedMove::Kind::KEY)
      break;
    co_await PlayOnBoard(*move);
  }
  // A step that could not be done ends the script at once; the board is left as it is.
  if (Failed()) {
    if (onFinished) onFinished();
    co_return;
  }
  // The interface must be settled as well as the board, so that a window the last move opened has
  // stopped moving before `onFinished` looks at the scene.
  co_await engine::WaitUntil([this] { return board_.isIdle() && InterfaceSettled(engine_.GetWorld()); });
  if (onFinished) onFinished();
}

}  // namespace velvoria
