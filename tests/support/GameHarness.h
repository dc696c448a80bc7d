#pragma once
// Starts the real game headless on a manual clock and drives it as a player would: advance frames or
// seconds, press, move and release the pointer at world positions, press the back key, find nodes,
// take screenshots. Each harness has its own temporary profile folder, removed afterwards.

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Node.h"
#include "engine/ui/UiNode.h"

namespace velvoria::testing {

class GameHarness {
 public:
  // `args` are command-line options as the player would give them; --headless and a temporary
  // --profile are added. Fails the current test when the game cannot start.
  explicit GameHarness(std::vector<std::string> args = {}, bool keepProfile = false);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }

  void Frames(int n);
  // Runs until the game asks to quit (the scripted moves are played out), at most `maxFrames`;
  // false when it did not quit.
  bool RunUntilQuit(int maxFrames = 60 * 600);
  void Seconds(double s);  // whole frames covering s seconds at 60 fps
  // Runs until the player may touch the board: the level-start banner and its dimmer have gone and the
  // board waits for a move (at most `maxSeconds`); false when that did not come.
  bool UntilPlayable(double maxSeconds = 10.0);

  // Pointer at a world position (converted through the camera), applied at the next frame.
  void Press(engine::Vec2 world);
  void Move(engine::Vec2 world);
  void Release(engine::Vec2 world);
  // A whole drag: press, move in `steps` frames, release, one frame each.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);
  void Back();
  // A key going down as the window reports it, by SDL's name ("Right", "Return", "Tab"), with Shift
  // held when `shift`; applied at the next frame. The test fails when SDL knows no such key.
  void Key(const std::string& name, bool shift = false);
  // Keys one after another, each followed by `framesAfter` frames.
  void Keys(const std::vector<std::string>& names, int framesAfter = 1);
  // A gamepad button going down (SDL_CONTROLLER_BUTTON_A, ...), as a plugged-in pad reports it.
  void PadButton(int button);

  // The pointer at a position on the interface canvas (1080 x 1920 units, y up, origin at the centre),
  // converted through the camera's canvas mapping, applied at the next frame.
  void PressCanvas(engine::Vec2 canvas);
  void MoveCanvas(engine::Vec2 canvas);
  void ReleaseCanvas(engine::Vec2 canvas);
  // A tap: press, one frame, release, one frame.
  void TapCanvas(engine::Vec2 canvas);
  // A tap on the centre of the interface widget named `name` (the test fails when there is none), then
  // `settle` seconds for its press to play out.
  void TapWidget(const std::string& name, double settle = 0.3);
  // A whole drag on the canvas: press, move in `steps` frames, release, one frame each.
  void DragCanvas(engine::Vec2 from, engine::Vec2 to, int steps = 6);

  engine::Node* Find(const std::string& name);
  bool Screenshot(const std::filesystem::path& file);

  // A written picture read back over a rectangle of the canvas (through the camera's canvas mapping):
  // whether the file is a picture of the window's size, whether the rectangle lies inside it, and how
  // many distinct colours a grid of samples over the rectangle shows (1 where nothing was drawn).
  struct PictureArea {
    bool read = false;
    bool inside = false;
    int colours = 0;
  };
  PictureArea ReadPicture(const std::filesystem::path& file, engine::Rect canvas);

  app::Game& GetGame() { return *game_; }
  engine::Engine& GetEngine() { return game_->GetEngine(); }
  engine::World& GetWorld() { return game_->GetEngine().GetWorld(); }
  const std::filesystem::path& Profile() const { return profile_; }

 private:
  std::filesystem::path profile_;
  bool keepProfile_;
  std::unique_ptr<app::Game> game_;
  bool started_ = false;
  std::string error_;
};

}  // namespace velvoria::testing
