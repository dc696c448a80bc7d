/*
 * Plays one level without drawing by stepping an engine whose game scene calls back for moves.
 * Start fills the in-memory store, hands the scene its launch settings and steps until a board is
 * built; Run then steps until the engine is asked to quit or the frame limit is reached. The
 * player store, the level options and the current board are global state, so two plays must not
 * overlap in one process. MoveText and MovesText write the moves as words.
 */
#include "BotGame.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/Scenes.h"
#include "game/services/SoundManager.h"

namespace velvoria::bot {

BotGame::BotGame(PlaySetup setup, Chooser chooser) : setup_(std::move(setup)), chooser_(std::move(chooser)) {
  engine::EngineConfig config;
  config.headless = true;
  config.draw = false;  // the board's logic and timing need no pictures
  engine_ = std::make_unique<engine::Engine>(config);
  PlayerDataManager::Reset();
  localClock_ = std::make_unique<engine::RunClock>(engine_->GetWorld().GetTime());
}

// The board's callback captures this object, so it is unhooked first. watched_ may point to a
// board already gone, hence it is touched only while it is still the current instance. The engine
// goes before localClock_, whose raw pointer LifesManager was given; the members' own order of
// destruction would be the reverse.
BotGame::~BotGame() {
  if (watched_ && GameBoard::Instance == watched_) watched_->onStateChanged = nullptr;
  engine_.reset();
  PlayerDataManager::Reset();
}

bool BotGame::Start(std::string& error) {
  if (!engine_->Init(error)) return false;
  engine::Node& persistent = engine_->GetWorld().PersistentRoot();
  persistent.AddChild<SoundManager>();
  persistent.AddChild<LifesManager>(localClock_.get());
  // A fresh store each play: the start boosters stay unpicked, the in-level ones are stocked when asked.
  LevelOptions::LineDestroyerBooster = false;
  LevelOptions::CrossDestroyerBooster = false;
  LevelOptions::ColorBombBooster = false;
  if (setup_.boosters) {
    for (BoosterType type : {BoosterType::POWER_HIT, BoosterType::REPLACE, BoosterType::DESTROY_ONE_TYPE,
                             BoosterType::MERGE_ONE_TYPE})
      PlayerDataManager::SetBoosterCount(type, kBoosterStock);
  }
  LaunchSettings launch;
  if (setup_.levelFile.empty())
    launch.level = setup_.level;
  else
    launch.levelFile = setup_.levelFile;
  launch.seed = setup_.seed;
  launch.quitWhenPlayed = true;
  launch.onUnavailable = [this](const std::string& reason) {
    problem_ = reason;
    engine_->RequestQuit();
  };
  launch.nextMove = [this]() -> std::optional<ScriptedMove> {
    GameBoard* board = Board();
    if (!board) return std::nullopt;
    return chooser_(*board);
  };
  RegisterScenes(*engine_, launch);
  engine_->GetWorld().Scenes().LoadScene(SceneIndexes::Game);
  // The scene loads at a frame boundary; a level that cannot be played says why then.
  for (int i = 0; i < 10 && !Board() && problem_.empty(); ++i) Frame();
  // The frames spent loading count towards maxFrames. A reason given by the scene is reported
  // ahead of the general message below.
  if (!problem_.empty()) {
    error = problem_;
    return false;
  }
  if (!Board()) {
    error = "the game scene has no board";
    return false;
  }
  return true;
}

// Null also while an instance exists but is not built yet, so the chooser is not handed a
// half-made board.
GameBoard* BotGame::Board() const {
  GameBoard* board = GameBoard::Instance;
  return board && board->IsBuilt() ? board : nullptr;
}

bool BotGame::Frame() {
  if (engine_->QuitRequested() || frames_ >= setup_.maxFrames) return false;
  // Hooked before the engine steps, once per new board. The handler looks up onStateChanged at
  // each change, so it may be set after Start.
  if (GameBoard* board = GameBoard::Instance; board && board != watched_) {
    watched_ = board;
    board->onStateChanged = [this](GameState from, GameState to) {
      if (onStateChanged) onStateChanged(from, to);
    };
  }
  engine_->Frame(clock_.NextFrameTicks());
  ++frames_;
  return !engine_->QuitRequested();
}

bool BotGame::Run() {
  while (Frame()) {
  }
  return engine_->QuitRequested();
}

// Steps the engine directly, because Frame refuses to once quitting has been requested.
void BotGame::Linger(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(clock_.NextFrameTicks());
  frames_ += n;
}

// A drag from 2,3 to 2,4 gives "2,3>2,4"; a REPLACE booster gives "replace@2,3>2,4", the other
// boosters only their first cell.
std::string MoveText(const ScriptedMove& m) {
  const auto cell = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  const char* word = m.booster == BoosterType::POWER_HIT          ? "power"
                     : m.booster == BoosterType::REPLACE          ? "replace"
                     : m.booster == BoosterType::DESTROY_ONE_TYPE ? "meteor"
                                                                  : "mergeone";
  switch (m.kind) {
    case ScriptedMove::Kind::DRAG:
      return cell(m.fromX, m.fromY) + ">" + cell(m.toX, m.toY);
    case ScriptedMove::Kind::BOOSTER:
      return std::string(word) + "@" + cell(m.fromX, m.fromY) +
             (m.booster == BoosterType::REPLACE ? ">" + cell(m.toX, m.toY) : "");
    case ScriptedMove::Kind::CANCEL_BOOSTER:
      return std::string("cancel@") + word;
    case ScriptedMove::Kind::PRESS:
      return "press@" + m.button;
    case ScriptedMove::Kind::BACK:
      return "back";
    case ScriptedMove::Kind::TAP:
      return "tap@" + cell(m.fromX, m.fromY);
    case ScriptedMove::Kind::KEY:
      return "key@" + engine::KeyName(m.key);
  }
  return "";
}

std::string MovesText(const std::vector<ScriptedMove>& moves) {
  std::string text;
  for (const ScriptedMove& m : moves) text += (text.empty() ? "" : " ") + MoveText(m);
  return text;
}

}  // namespace velvoria::bot
