#include "game/scenes/GameScene.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/FileRead.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ScreenFill.h"
#include "game/board/BoardJson.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CameraSize.h"
#include "game/board/GameBoard.h"
#include "game/daily/DailyGenerator.h"
#include "game/daily/DailyResults.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelOptions.h"
#include "game/scenes/ResumeOffer.h"
#include "game/scenes/UnavailableScreen.h"
#include "game/services/LocalisedTmp.h"
#include "game/ui/MissionsUI.h"

namespace velvoria {

namespace {

using engine::Color;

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
  if (const LevelInfo* info = LevelCatalogue::Default().Find(level, &error)) chosen.info = *info;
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
  } else if (const auto daily = DailyDate::FromNumber(LevelOptions::DailyLevelDate); daily && !launch.level) {
    // The day's level picked on the map, as the profile keeps it.
    chosen.number = DailyGenerator::LevelNumber(*daily);
    chosen.info = DailyResults(GameStore::Active()).KeptLevel(*daily);
    if (!chosen.info) chosen.problem = "The daily level of " + daily->Text() + " is not in the profile.";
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

}  // namespace

// The banner the finale of a won level shows over the board, in the language of the game.
void AddLevelCompleteText(engine::Node& sceneRoot, GameBoard& board) {
  auto& banner = sceneRoot.AddChild<engine::Node>("LevelCompleteText");
  auto& text = banner.AddChild<engine::TextRenderer>("Text", "LevelComplete");
  text.size = 1.1f;
  text.color = engine::Color::Rgb(0xFFE36B);
  text.outline = engine::Color::Rgb(0x1B1436);
  text.outlineWidth = 0.08f;
  text.maxWidth = 9.0f;
  text.sortingOrder = 40;
  text.AddChild<LocalisedTmp>();
  banner.SetLocalPosition({0.0f, 0.5f});
  banner.SetActive(false);
  board.SetLevelCompleteText(&banner);
}

void BuildGameScene(engine::Node& sceneRoot, engine::Engine& engine, const LaunchSettings& launch) {
  (void)engine;
  AddBackdrop(sceneRoot);
  sceneRoot.AddChild<CameraSize>();

  // A level the player chose to resume is played whatever level the command line named.
  LaunchSettings asked = launch;
  if (const std::optional<int> resuming = LevelToResume()) {
    asked.level = resuming;
    asked.levelFile.clear();
  }
  ChosenLevel chosen = ChooseLevel(asked);
  // A level kept from an interrupted game and held for this run is not to be overwritten by another.
  if (chosen.problem.empty()) chosen.problem = HeldLevelProblem(chosen.number);
  if (!chosen.problem.empty()) {
    sceneRoot.AddChild<UnavailableScreen>(UnavailableScreen::What::Level, chosen.problem);
    if (launch.onUnavailable) launch.onUnavailable(chosen.problem);
    return;
  }

  auto& pool = sceneRoot.AddChild<engine::ObjectPool>();
  RegisterBoardPools(pool);
  auto& board = sceneRoot.AddChild<GameBoard>();
  SetUpBoardTemplates(board);
  board.pool = &pool;
  if (launch.seed) board.SetSeed(*launch.seed);
  board.UseLevel(std::move(*chosen.info), chosen.number);
  // A level the player chose to resume after an interruption goes on from its kept board (ResumeOffer.h).
  if (auto kept = TakeResumedLevel(chosen.number)) board.ResumeFrom(std::move(*kept));
  AddLevelCompleteText(sceneRoot, board);
  BuildGameScreen(sceneRoot, board);
}

namespace {

// "missionSlots": the goal slots of the top panel as shown, in order.
std::string MissionSlotsJson(engine::Node& sceneRoot) {
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  if (const auto* missions = dynamic_cast<const MissionsUI*>(sceneRoot.Find("MissionsUI"))) {
    for (const MissionsUI::ShownSlot& slot : missions->SlotsOnScreen())
      slots.push_back(
          {{"kind", slot.kind}, {"number", slot.number}, {"count", slot.count}, {"picture", slot.picture}});
  }
  return "\"missionSlots\": " + slots.dump();
}

}  // namespace

std::optional<std::string> GameSceneJson(engine::Node& sceneRoot) {
  const auto* board = sceneRoot.FindChildOfType<GameBoard>();
  if (!board || !board->IsBuilt()) return std::nullopt;
  std::string json = BoardJson(*board);
  if (json.size() > 2 && json.back() == '}') {
    json.pop_back();
    json += ", " + MissionSlotsJson(sceneRoot) + "}";
  }
  return json;
}

}  // namespace velvoria
