// The lives display as the player sees it on the game screen's lives-and-gold panel: the count in the
// heart and, beside it, the time to the next life, "Full", or the time left of an unlimited period,
// right from the first frame the panel is on screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/ui/UiNode.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LifesManager.h"
#include "game/ui/LifesAndCoins.h"
#include "game/ui/LifesButton.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using testing::GameHarness;

struct ProfileRemoval {
  std::filesystem::path folder;
  ~ProfileRemoval() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

TEST(LifesButtonTest, ThePanelShowsTheLivesStateFromItsFirstFrameOnScreen) {
  struct Case {
    const char* state;
    std::function<void(LifesManager&)> arrange;
    const char* count;
    const char* timer;  // at the moment the panel first shows
  };
  const Case cases[] = {
      {"full", [](LifesManager&) {}, "5", "Full"},
      {"waiting", [](LifesManager& m) { m.SetLifes(2), m.SetLifeSpendTime(m.GetClock().Now()); }, "2", "13:"},
      {"unlimited", [](LifesManager& m) { m.SetUnlimLifes(2 * engine::kTicksPerHour); }, "<size=150%>\u221E",
       "1:58:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The lives as an earlier run left them, then the level in a new run on the same save.
    std::filesystem::path profile;
    {
      GameHarness before({"--now", "2024-06-15T09:59:00"}, /*keepProfile=*/true);
      ASSERT_TRUE(before.Started());
      ASSERT_NE(LifesManager::Instance, nullptr);
      c.arrange(*LifesManager::Instance);
      profile = before.Profile();
    }
    const ProfileRemoval removal{profile};
    GameHarness game(
        {"--profile", profile.string(), "--level", "6", "--seed", "3", "--now", "2024-06-15T10:00:00"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.UntilPlayable());
    auto* panel = dynamic_cast<LifesAndCoins*>(game.Find("LifesAndCoins"));
    ASSERT_NE(panel, nullptr);
    game.TapWidget("PauseButton", 1.0 / 60.0);
    game.Seconds(0.6);
    game.TapWidget("OptionsQuit", 1.0 / 60.0);
    // Every frame from the one it starts to slide in shows the state of the lives.
    for (int frame = 0; frame < 40; ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(panel->lifesButton->lifesCount->text, c.count);
      EXPECT_EQ(panel->lifesButton->lifesTimer->text.rfind(c.timer, 0), 0u)
          << panel->lifesButton->lifesTimer->text;
      game.Frames(1);
    }
  }
}

}  // namespace
}  // namespace velvoria
