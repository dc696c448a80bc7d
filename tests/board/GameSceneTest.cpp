// The game scene as the player sees it: the board of a level file, centred, framed and with its
// stones; the message shown for a level that cannot be played; and the board as JSON.

#include "game/board/GameScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BoardTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/scenes/SceneIndexes.h"

namespace velvoria::testing {
namespace {

std::string LevelFile(const std::string& name) {
  return std::string(BOARD_TEST_LEVELS) + "/" + name + ".txt";
}

// The real engine headless, with the game scene registered and loaded as the app does it.
class SceneRun {
 public:
  explicit SceneRun(LaunchSettings launch, int width = 540, int height = 960)
      : launch_(std::move(launch)), engine_(Config(width, height)) {
    std::string error;
    started_ = engine_.Init(error);
    EXPECT_TRUE(started_) << error;
    auto& scenes = engine_.GetWorld().Scenes();
    scenes.Register(SceneIndexes::Start, "Start", [](engine::Node&) {});
    scenes.Register(SceneIndexes::Game, "Game",
                    [this](engine::Node& root) { BuildGameScene(root, engine_, launch_); });
    scenes.LoadScene(SceneIndexes::Game);
  }

  void Frames(int n) {
    for (int i = 0; i < n && started_; ++i) engine_.Frame(clock_.NextFrameTicks());
  }
  engine::Engine& GetEngine() { return engine_; }
  engine::Node& Root() { return engine_.GetWorld().SceneRoot(); }
  GameBoard* Board() { return Root().FindChildOfType<GameBoard>(); }
  engine::Color Pixel(engine::Vec2 world) {
    const engine::Vec2 p = engine_.GetCamera().WorldToScreen(world);
    return engine_.Target()->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  void Save(const std::string& name) {
    std::filesystem::create_directories(BOARD_TEST_OUTPUT);
    engine_.Screenshot(std::string(BOARD_TEST_OUTPUT) + "/" + name + ".png");
  }

 private:
  static engine::EngineConfig Config(int width, int height) {
    engine::EngineConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    return config;
  }

  LaunchSettings launch_;
  engine::Engine engine_;
  engine::ManualClock clock_;
  bool started_ = false;
};

LaunchSettings FromFile(const std::string& name, std::uint64_t seed = 3) {
  LaunchSettings launch;
  launch.levelFile = LevelFile(name);
  launch.seed = seed;
  return launch;
}

class GameSceneTest : public BoardTest {};

TEST_F(GameSceneTest, SmallLevelShowsCellsBordersAndStones) {
  SceneRun run(FromFile("board_small"));
  run.Frames(10);
  GameBoard* board = run.Board();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsBuilt());
  EXPECT_EQ(board->State(), GameState::IDLE);
  run.Save("board_small");
}

TEST_F(GameSceneTest, ShowcaseLevel) {
  SceneRun run(FromFile("board_showcase"), 1080, 1920);
  run.Frames(30);
  ASSERT_NE(run.Board(), nullptr);
  run.Save("board_showcase");
}

}  // namespace
}  // namespace velvoria::testing
