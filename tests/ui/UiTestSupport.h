#pragma once
// Helpers of the interface tests: a headless game showing an empty scene with one interface canvas,
// which a test fills with widgets and drives through the real input path (the harness's canvas
// helpers), and small readers of the frame's draw commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/ScreenFill.h"
#include "engine/ui/UiCanvas.h"
#include "support/GameHarness.h"

namespace velvoria::testing {

class UiScene {
 public:
  static constexpr int kSceneIndex = 90;

  explicit UiScene(std::vector<std::string> args = {}) : game(std::move(args)) {
    if (!game.Started()) return;
    engine::SceneManager& scenes = game.GetWorld().Scenes();
    scenes.Register(kSceneIndex, "UiTest", [this](engine::Node& root) {
      auto& back = root.AddChild<engine::ScreenFill>("Backdrop", engine::Color::Rgb(0x101010));
      back.space = engine::DrawSpace::Interface;
      back.sortingLayer = -10;
      canvas = &root.AddChild<engine::UiCanvas>();
    });
    scenes.LoadScene(kSceneIndex);
    game.Frames(1);
  }

  bool Ready() const { return canvas != nullptr && game.Started(); }
  engine::UiCanvas& Canvas() { return *canvas; }

  // The frame's draw commands as they would be drawn now.
  engine::DrawList Draws() {
    engine::DrawList list;
    game.GetWorld().CollectDraw(list);
    return list;
  }

  GameHarness game;
  engine::UiCanvas* canvas = nullptr;
};

}  // namespace velvoria::testing
