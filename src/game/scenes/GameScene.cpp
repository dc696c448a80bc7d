#include "game/scenes/GameScene.h"

#include <vector>

#include "engine/assets/FileRead.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/TextRenderer.h"
#include "game/board/BoardJson.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CameraSize.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelOptions.h"
#include "game/model/LevelsDataManager.h"
#include "game/model/SceneIndexes.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

// The level the scene is asked for: its record, or why there is none to play.
struct ChosenLevel {
  std::optional<LevelInfo> info;
  int number = 0;
  std::string problem;  // empty when the level can be played
};

ChosenLevel FromFile(const std::string& path) {
  ChosenLevel chosen;
  engine::FileReadError error;
  const std::optional<std::vector<std::uint8_t>> bytes = engine::ReadWholeFile(path, &error);
  if (!bytes) {
    chosen.problem = "The level file " + path + " " + error.reason + ".";
    return chosen;
  }
  auto decoded = LevelCodec::Decode(*bytes);
  if (!decoded) {
    chosen.problem = "The level file " + path + " is damaged (" + decoded.Error().Describe() + ").";
    return chosen;
  }
  chosen.number = decoded.Value().Level;
  chosen.info = std::move(decoded.Value());
  return chosen;
}

ChosenLevel FromNumber(int level) {
  ChosenLevel chosen;
  chosen.number = level;
  MsnrbfError error;
  error.offset = static_cast<std::size_t>(-1);
  chosen.info = LevelsDataManager::GetLevelInfo(level, &error);
  if (!chosen.info) {
    chosen.problem =
        error.offset == static_cast<std::size_t>(-1)
            ? "Level " + std::to_string(level) + " has no level file."
            : "The file of level " + std::to_string(level) + " is damaged (" + error.Describe() + ").";
  }
  return chosen;
}

ChosenLevel ChooseLevel(const LaunchSettings& launch) {
  ChosenLevel chosen;
  if (!launch.levelFile.empty()) {
    chosen = FromFile(launch.levelFile);
  } else {
    int level = launch.level.value_or(LevelOptions::Level());
    if (level == 0) level = 1;
    chosen = FromNumber(level);
  }
  if (chosen.info && chosen.problem.empty()) {
    const std::string problem = GameBoard::LevelProblem(*chosen.info);
    if (!problem.empty()) {
      chosen.problem = (launch.levelFile.empty() ? "Level " + std::to_string(chosen.number)
                                                 : "The level in " + launch.levelFile) +
                       " cannot be played: " + problem + ".";
    }
  }
  // A playable level named on the command line becomes the level to play, as if picked on the map.
  if (launch.levelFile.empty() && launch.level && chosen.problem.empty())
    LevelOptions::SetLevel(chosen.number);
  return chosen;
}

// The game's backdrop behind the board: the whole window, under everything on the board.
void AddBackdrop(engine::Node& root) {
  auto& back = root.AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x232448));
  back.sortingLayer = -10;
}

// Shown instead of a board when the level cannot be played: what is wrong, and a tap (or the back key)
// leads back to the map, or to the start screen while there is no map.
class LevelUnavailableScreen : public engine::Node {
 public:
  explicit LevelUnavailableScreen(const std::string& problem) : engine::Node("LevelUnavailable") {
    auto& title = AddChild<engine::UiText>("Title", "Level unavailable");
    title.size = 90;
    title.color = Color::Rgb(0xFFF4D6);
    title.outline = Color::Rgb(0x0E1326);
    title.outlineWidth = 4;
    title.SetLocalPosition({0, 220});
    auto& detail = AddChild<engine::UiText>("Detail", problem);
    detail.richText = false;
    detail.size = 46;
    detail.maxWidth = 900;
    detail.color = Color::Rgb(0xDDE2FF);
    detail.SetLocalPosition({0, 20});
    auto& prompt = AddChild<engine::UiText>("Back", "Tap to go back");
    prompt.size = 56;
    prompt.color = Color::Rgb(0xF6C443);
    prompt.SetLocalPosition({0, -260});
  }

  void Update() override {
    const engine::Input* input = W().GetServices().input;
    if (leaving_ || !input || !(input->PointerPressedThisFrame() || input->BackPressed())) return;
    leaving_ = true;
    engine::SceneManager& scenes = W().Scenes();
    scenes.LoadScene(scenes.HasScene(SceneIndexes::Map) ? SceneIndexes::Map : SceneIndexes::Start);
  }

 private:
  bool leaving_ = false;
};

}  // namespace

void BuildGameScene(engine::Node& sceneRoot, engine::Engine& engine, const LaunchSettings& launch) {
  (void)engine;
  AddBackdrop(sceneRoot);
  sceneRoot.AddChild<CameraSize>();

  ChosenLevel chosen = ChooseLevel(launch);
  if (!chosen.problem.empty()) {
    sceneRoot.AddChild<LevelUnavailableScreen>(chosen.problem);
    return;
  }

  auto& pool = sceneRoot.AddChild<engine::ObjectPool>();
  RegisterBoardPools(pool);
  auto& board = sceneRoot.AddChild<GameBoard>();
  SetUpBoardTemplates(board);
  board.pool = &pool;
  if (launch.seed) {
    board.seed = *launch.seed;
    Item::rand.Seed(*launch.seed ^ 0x5DEECE66Dull);
  }
  board.UseLevel(std::move(*chosen.info), chosen.number);
}

std::optional<std::string> GameSceneJson(engine::Node& sceneRoot) {
  const auto* board = sceneRoot.FindChildOfType<GameBoard>();
  if (!board || !board->IsBuilt()) return std::nullopt;
  return BoardJson(*board);
}

}  // namespace velvoria
