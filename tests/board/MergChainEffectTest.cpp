// MergChainEffect and the smooth move: constant speed, exact arrival after the moving time, the tint
// of the number (others keep theirs), and the spark gone on arrival.

#include "game/model/MergChainEffect.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class BoardMergChainEffectTest : public BoardTest {
 protected:
  BoardWorld w_;
  engine::Node& board_ = w_.Root().AddChild<engine::Node>("Board");
};

engine::Routine MoveThenMark(engine::Node& node, engine::Vec2 to, float time, bool& done) {
  co_await SmoothMove(node, to, time);
  done = true;
}

TEST_F(BoardMergChainEffectTest, SmoothMoveKeepsOneSpeedAndLandsOnTheEndPoint) {
  engine::Node& node = board_.AddChild<engine::Node>("Mover");
  bool done = false;
  node.StartRoutine(MoveThenMark(node, {3.0f, 0.0f}, 0.5f, done));
  float last = node.LocalPosition().x;  // the first step ran at once
  w_.Frames(10);
  const float perFrame = (node.LocalPosition().x - last) / 10.0f;
  EXPECT_NEAR(perFrame, 3.0f / 0.5f / 60.0f, 1e-3f);
  EXPECT_FALSE(done);
  w_.Seconds(0.45);
  EXPECT_TRUE(done);
  EXPECT_EQ(node.LocalPosition(), (engine::Vec2{3.0f, 0.0f}));
}

TEST_F(BoardMergChainEffectTest, FliesTintedToTheTargetAndVanishes) {
  auto& effect = board_.AddChild<MergChainEffect>();
  effect.SetColors(BoardNumberColors());
  effect.LaunchMergEffect({0.0f, 2.0f}, 0.17f, 32);
  EXPECT_EQ(effect.sprRnd->color, effect.color32);
  w_.Seconds(0.15);
  EXPECT_FALSE(effect.IsDestroyed());
  w_.Seconds(0.1);
  EXPECT_EQ(board_.FindChildOfType<MergChainEffect>(), nullptr);
}

TEST_F(BoardMergChainEffectTest, ANumberWithoutColourKeepsTheTint) {
  auto& effect = board_.AddChild<MergChainEffect>();
  effect.sprRnd->color = engine::Color::Rgb(0x123456);
  effect.LaunchMergEffect({1.0f, 0.0f}, 0.17f, 64);
  EXPECT_EQ(effect.sprRnd->color, engine::Color::Rgb(0x123456));
}

}  // namespace
}  // namespace velvoria::testing
