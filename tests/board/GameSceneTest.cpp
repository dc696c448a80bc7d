// The game scene as the player sees it: the board of a level file, centred, framed and with its
// stones; the message shown for a level that cannot be played; and the board as JSON.

#include "game/board/GameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "BoardTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextRenderer.h"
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

class BoardGameSceneTest : public BoardTest {};

TEST_F(BoardGameSceneTest, SmallLevelShowsCellsBordersAndStones) {
  SceneRun run(FromFile("board_small"));
  run.Frames(10);
  GameBoard* board = run.Board();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsBuilt());
  EXPECT_EQ(board->State(), GameState::IDLE);
  run.Save("board_small");
  auto at = [&](int x, int y, engine::Vec2 offset) {
    return run.Pixel(board->GetCellGlobalPosition(x, y) + offset);
  };
  auto text = [](engine::Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  };
  // The hole shows the backdrop; an empty plain cell its muted blue face.
  const engine::Color hole = at(2, 1, {0, 0});
  EXPECT_TRUE(hole.r < 50 && hole.g < 50 && hole.b > 55 && hole.b < 90) << text(hole);
  const engine::Color cell = at(2, 2, {0, 0});
  EXPECT_TRUE(cell.b > cell.r + 40 && cell.b > 110 && cell.b < 190 && cell.r > 60 && cell.r < 120)
      << text(cell);
  // The frame below the bottom row, beside the hole and under the generators.
  for (auto [x, y, offset] :
       {std::tuple{0, 0, engine::Vec2{0, -0.55f}}, std::tuple{2, 2, engine::Vec2{0, -0.55f}},
        std::tuple{4, 2, engine::Vec2{0, 0.55f}}}) {
    const engine::Color frame = at(x, y, offset);
    EXPECT_TRUE(frame.r > 150 && frame.g > 150 && frame.b > 200) << x << "," << y << ": " << text(frame);
  }
  // Outside the frame the backdrop shows again.
  const engine::Color outside = at(0, 0, {0, -0.75f});
  EXPECT_TRUE(outside.r < 50 && outside.b < 90) << text(outside);
  // Stones in their colours: the blue 1, the yellow 4, the red 16.
  const engine::Color one = at(0, 2, {-0.3f, 0});
  EXPECT_TRUE(one.b > 200 && one.r < 130) << text(one);
  const engine::Color four = at(1, 0, {-0.3f, -0.2f});
  EXPECT_TRUE(four.r > 190 && four.g > 140 && four.b < 100) << text(four);
  const engine::Color sixteen = at(4, 2, {0, 0.3f});
  EXPECT_TRUE(sixteen.r > sixteen.g + 50 && sixteen.r > 180) << text(sixteen);
}

TEST_F(BoardGameSceneTest, TheBoardIsCentredAndTheCameraSizedForTheScreen) {
  {
    SceneRun run(FromFile("board_small"), 1080, 1920);
    run.Frames(2);
    ASSERT_NE(run.Board(), nullptr);
    EXPECT_FLOAT_EQ(run.GetEngine().GetCamera().orthographicSize, 7.2f);
    const GameBoard& board = *run.Board();
    EXPECT_NEAR(board.GetCellGlobalPosition(0, 0).x + board.GetCellGlobalPosition(4, 0).x, 0.0f, 1e-4f);
  }
  SceneRun tall(FromFile("board_small"), 1080, 2160);
  tall.Frames(2);
  EXPECT_FLOAT_EQ(tall.GetEngine().GetCamera().orthographicSize, 8.3f);
}

TEST_F(BoardGameSceneTest, TheJsonDescribesTheBoardAsSetUp) {
  SceneRun run(FromFile("board_small"));
  run.Frames(5);
  const auto json = GameSceneJson(run.Root());
  ASSERT_TRUE(json);
  EXPECT_EQ(
      json->rfind(R"({"level": 901, "state": "IDLE", "score": 0, "moves": 12, "width": 5, "height": 4, )", 0),
      0u)
      << *json;
  EXPECT_NE(json->find(R"({"x": 2, "y": 1, "type": "EMPTY", "health": 0, "open": true, "dragItem": false, )"
                       R"("item": null})"),
            std::string::npos);
  EXPECT_NE(json->find(R"({"x": 3, "y": 1, "type": "SIMPLE", "health": 0, "open": true, "dragItem": false, )"
                       R"("item": {"number": 128, "type": "SIMPLE", "orientation": "DEGREES_0"}})"),
            std::string::npos);
  EXPECT_NE(json->find(R"({"x": 4, "y": 3, "type": "GENERATOR")"), std::string::npos);
}

// A level that cannot be played shows why and leads back; there is no board and no JSON.
TEST_F(BoardGameSceneTest, UnplayableLevelsShowAMessageAndAWayBack) {
  const std::filesystem::path damaged = std::filesystem::path(BOARD_TEST_OUTPUT) / "damaged.txt";
  std::filesystem::create_directories(BOARD_TEST_OUTPUT);
  std::ofstream(damaged, std::ios::binary) << "this is not a level file";
  struct Case {
    LaunchSettings launch;
    std::string says;
  };
  LaunchSettings missingNumber;
  missingNumber.level = 99999;
  LaunchSettings missingFile;
  missingFile.levelFile = std::string(BOARD_TEST_OUTPUT) + "/no-such-level.txt";
  LaunchSettings damagedFile;
  damagedFile.levelFile = damaged.string();
  const Case cases[] = {
      {missingNumber, "Level 99999 has no level file."},
      {missingFile, "cannot be opened"},
      {damagedFile, "is damaged"},
      {FromFile("board_maxnumber"), "its highest stone number is 12, not 8, 16, 32, 64 or 128"},
  };
  for (const Case& c : cases) {
    SceneRun run(c.launch);
    run.Frames(3);
    EXPECT_EQ(run.Board(), nullptr) << c.says;
    EXPECT_FALSE(GameSceneJson(run.Root())) << c.says;
    auto* detail = dynamic_cast<engine::TextRenderer*>(run.Root().Find("Detail"));
    ASSERT_NE(detail, nullptr) << c.says;
    EXPECT_NE(detail->text.find(c.says), std::string::npos) << detail->text;
    ASSERT_NE(run.Root().Find("Back"), nullptr);
    run.Save("unavailable");

    // A tap leads back to the start screen (there is no map yet).
    run.GetEngine().QueueInput([](engine::Input& in) { in.PressPointer({100, 100}); });
    run.Frames(2);
    EXPECT_EQ(run.GetEngine().GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Start) << c.says;
  }
}

TEST_F(BoardGameSceneTest, TheBackKeyLeadsBackToo) {
  LaunchSettings missing;
  missing.level = 99998;
  SceneRun run(missing);
  run.Frames(2);
  run.GetEngine().QueueInput([](engine::Input& in) { in.PressBack(); });
  run.Frames(2);
  EXPECT_EQ(run.GetEngine().GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Start);
}

TEST_F(BoardGameSceneTest, ShowcaseLevel) {
  {
    SceneRun run(FromFile("board_showcase"), 1080, 1920);
    run.Frames(30);
    ASSERT_NE(run.Board(), nullptr);
    run.Save("board_showcase");
  }
  SceneRun small(FromFile("board_showcase"), 360, 640);
  small.Frames(30);
  small.Save("board_showcase_small");
}

}  // namespace
}  // namespace velvoria::testing
