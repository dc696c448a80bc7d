#pragma once
// One play of one level by the bot, in this process: the game put together as the app does it for a
// headless run (the engine without drawing, an in-memory store, the sound and lives managers, the game
// scene on the level with the seed), whose scripted player asks the bot's policy for every move once the
// board has been idle for a frame. The moves it played, given to `velvoria --play` with the same level
// and seed, play the same game. The runner makes one BotGame per play (each in a process of its own).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "game/scenes/ScriptedPlayer.h"

namespace velvoria {
class GameBoard;
namespace engine {
class Engine;
}
}  // namespace velvoria

namespace velvoria::bot {

// How many of each in-level booster the bot owns in a play with boosters.
inline constexpr int kBoosterStock = 2;

struct PlaySetup {
  int level = 1;
  std::string levelFile;  // played instead of the shipped level when set
  std::uint64_t seed = 1;
  bool boosters = false;         // kBoosterStock of each in-level booster in the store
  int maxFrames = 60 * 60 * 30;  // half an hour of game: a play still going then is stuck
};

class BotGame {
 public:
  // Asked for the next move with the board idle for a frame; none ends the play.
  using Chooser = std::function<std::optional<ScriptedMove>(GameBoard& board)>;

  BotGame(PlaySetup setup, Chooser chooser);
  ~BotGame();
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  // Opens the engine and loads the game scene; false with `error` when the level cannot be played.
  bool Start(std::string& error);
  // One frame on the manual clock; false once the play has ended (the chooser said none and the board
  // is idle) or the frame limit is reached.
  bool Frame();
  // Frames until the play ends; false when it hit the frame limit.
  bool Run();
  // `n` more frames after the play has ended (what is still flying lands).
  void Linger(int n);

  // The built board of the scene, or null.
  GameBoard* Board() const;
  engine::Engine& GetEngine() { return *engine_; }
  long Frames() const { return frames_; }
  const PlaySetup& Setup() const { return setup_; }
  // Told of every state change of the board, from its first frame on.
  std::function<void(GameState, GameState)> onStateChanged;

 private:
  PlaySetup setup_;
  Chooser chooser_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::RunClock> localClock_;
  engine::ManualClock clock_;
  long frames_ = 0;
  std::string problem_;
  GameBoard* watched_ = nullptr;
};

// The moves as `--play` words ("x,y>x,y power@x,y ...").
std::string MovesText(const std::vector<ScriptedMove>& moves);
std::string MoveText(const ScriptedMove& move);

}  // namespace velvoria::bot
