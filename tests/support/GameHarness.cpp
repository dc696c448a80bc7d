/*
 * Runs the game headless inside a test, one frame at a time, with a temporary profile folder of
 * its own. Input methods turn a world or canvas point into a pixel and queue it on the engine, and
 * stepping frames lets the game respond. Press, Move, Release and their canvas twins only queue,
 * as do Back, Key and PadButton, so the test must step frames itself; the tap and drag methods,
 * and Keys, do it between events. Other methods wait for a state, find nodes by name, or measure a
 * saved picture.
 */
#include "support/GameHarness.h"

#include "engine/input/Input.h"
#include "engine/ui/UiNode.h"
#include "game/board/GameBoard.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIBackground.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

namespace velvoria::testing {

// Starts the game on a fresh profile. Failures are recorded and kept in error_ instead of thrown,
// and the stepping methods then do nothing because started_ is not set, so a test should check
// that the game started.
GameHarness::GameHarness(std::vector<std::string> args, bool keepProfile) : keepProfile_(keepProfile) {
  // mkdtemp writes the folder's final name over the X characters, so this must be a writable array
  // and not a pointer to a literal.
  char pattern[] = "/tmp/velvoria-test-XXXXXX";
  profile_ = mkdtemp(pattern);
  args.insert(args.begin(), {"--headless", "--profile", profile_.string()});
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    error_ = parsed.error;
    ADD_FAILURE() << "bad harness arguments: " << error_;
    return;
  }
  game_ = std::make_unique<app::Game>(parsed.options);
  started_ = game_->Init(error_);
  if (!started_) ADD_FAILURE() << "the game did not start: " << error_;
}

GameHarness::~GameHarness() {
  // The game goes first, so that its shutdown still finds the profile folder. The removal uses the
  // error code overload because an exception must not leave a destructor.
  game_.reset();
  std::error_code ec;
  if (!keepProfile_) std::filesystem::remove_all(profile_, ec);
}

void GameHarness::Frames(int n) {
  if (!started_) return;
  for (int i = 0; i < n; ++i) game_->StepFrame();
}

// The quit request is checked before each frame, so a game that has already asked to quit runs
// none. The result is false when the frames run out first; a request made in the very last frame
// still counts. started_ is tested first because the engine is reached through the running game.
bool GameHarness::RunUntilQuit(int maxFrames) {
  for (int i = 0; started_ && i < maxFrames && !GetEngine().QuitRequested(); ++i) game_->StepFrame();
  return started_ && GetEngine().QuitRequested();
}

void GameHarness::Seconds(double s) {
  // A second is 60 frames and a part of a frame is rounded up: 0.51 s is 30.6 frames and runs 31.
  // The small subtraction keeps a rounding error just above a whole number from costing an extra
  // frame.
  Frames(int(std::ceil(s * 60.0 - 1e-9)));
}

bool GameHarness::UntilPlayable(double maxSeconds) {
  // Play is possible when no level banner shows, no dimming background is active, and the board
  // has settled. A missing menu or board does not block, so scenes without them count as playable.
  auto playable = [] {
    const GameMenu* menu = GameMenu::Instance;
    const bool banner = menu && menu->IsLevelStartShowing();
    const bool dimmed = menu && menu->targetBackground && menu->targetBackground->ActiveSelf();
    return !banner && !dimmed && (!GameBoard::Instance || GameBoard::Instance->IsSettled());
  };
  for (int frame = 0; frame < int(maxSeconds * 60.0); ++frame) {
    // At least one frame runs before the first answer, since the state may still be that from
    // before the test's last action. With 2 seconds at most 120 frames pass, and the state is
    // checked once more after the last.
    if (frame > 0 && playable()) return true;
    Frames(1);
  }
  return playable();
}

void GameHarness::Press(engine::Vec2 world) {
  // The pixel is worked out now and copied into the lambda, so a camera that moves before the
  // input is handled does not shift the point.
  engine::Vec2 pixel = GetEngine().GetCamera().WorldToScreen(world);
  GetEngine().QueueInput([pixel](engine::Input& in) { in.PressPointer(pixel); });
}

void GameHarness::Move(engine::Vec2 world) {
  engine::Vec2 pixel = GetEngine().GetCamera().WorldToScreen(world);
  GetEngine().QueueInput([pixel](engine::Input& in) { in.MovePointer(pixel); });
}

void GameHarness::Release(engine::Vec2 world) {
  engine::Vec2 pixel = GetEngine().GetCamera().WorldToScreen(world);
  GetEngine().QueueInput([pixel](engine::Input& in) { in.ReleasePointer(pixel); });
}

// One frame follows each event, so the game sees the pointer at every stop. With 5 steps the moves
// land at 0.2, 0.4 and so on up to 1.0, exactly on the target, and the drag takes 7 frames. With 0
// steps there is just a press and a release.
void GameHarness::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  Press(from);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    Move(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
    Frames(1);
  }
  Release(to);
  Frames(1);
}

// Canvas points are for UI, and the camera maps them differently from world points; mixing the two
// kinds puts the pointer in the wrong place.
void GameHarness::PressCanvas(engine::Vec2 canvas) {
  engine::Vec2 pixel = GetEngine().GetCamera().CanvasToScreen(canvas);
  GetEngine().QueueInput([pixel](engine::Input& in) { in.PressPointer(pixel); });
}

void GameHarness::MoveCanvas(engine::Vec2 canvas) {
  engine::Vec2 pixel = GetEngine().GetCamera().CanvasToScreen(canvas);
  GetEngine().QueueInput([pixel](engine::Input& in) { in.MovePointer(pixel); });
}

void GameHarness::ReleaseCanvas(engine::Vec2 canvas) {
  engine::Vec2 pixel = GetEngine().GetCamera().CanvasToScreen(canvas);
  GetEngine().QueueInput([pixel](engine::Input& in) { in.ReleasePointer(pixel); });
}

// Press and release fall in separate frames, so the tap takes two.
void GameHarness::TapCanvas(engine::Vec2 canvas) {
  PressCanvas(canvas);
  Frames(1);
  ReleaseCanvas(canvas);
  Frames(1);
}

void GameHarness::TapWidget(const std::string& name, double settle) {
  // The cast gives null both for a name that is not found and for a node that is not a UiNode, so
  // one check covers both. The assertion leaves only this method; the calling test goes on.
  auto* widget = dynamic_cast<engine::UiNode*>(Find(name));
  ASSERT_NE(widget, nullptr) << "no widget " << name;
  TapCanvas(widget->CanvasRect().Centre());
  Seconds(settle);
}

void GameHarness::DragCanvas(engine::Vec2 from, engine::Vec2 to, int steps) {
  PressCanvas(from);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    MoveCanvas(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
    Frames(1);
  }
  ReleaseCanvas(to);
  Frames(1);
}

void GameHarness::Back() {
  GetEngine().QueueInput([](engine::Input& in) { in.PressBack(); });
}

void GameHarness::Key(const std::string& name, bool shift) {
  const int key = engine::KeyFromName(name.c_str());
  // KeyFromName returns 0 for a name it does not know. Only the key down is queued, with no key up
  // after it.
  EXPECT_NE(key, 0) << "no key named " << name;
  GetEngine().QueueInput([key, shift](engine::Input& in) { in.KeyDown(key, shift); });
}

void GameHarness::Keys(const std::vector<std::string>& names, int framesAfter) {
  for (const std::string& name : names) {
    Key(name);
    Frames(framesAfter);
  }
}

// Hands a made-up SDL event straight to the gamepad code, bypassing SDL's own queue. The event is
// copied into the lambda because this local is gone by the time it runs.
void GameHarness::PadButton(int button) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = SDL_PRESSED;
  engine::Engine& engine = GetEngine();
  engine.QueueInput([&engine, event](engine::Input& in) { engine.GetGamepads().HandleEvent(event, in); });
}

// The current scene is searched before the persistent nodes, so when both have the name, the
// scene's node wins. The result is null if neither has it.
engine::Node* GameHarness::Find(const std::string& name) {
  if (engine::Node* n = GetWorld().SceneRoot().Find(name)) return n;
  return GetWorld().PersistentRoot().Find(name);
}

bool GameHarness::Screenshot(const std::filesystem::path& file) {
  return GetEngine().Screenshot(file);
}

// Measures one canvas rectangle of a saved picture: whether the picture has the window's size,
// whether the rectangle lies inside it, and how many different colours it shows. A file that
// cannot be loaded or converted returns the area as it was created.
GameHarness::PictureArea GameHarness::ReadPicture(const std::filesystem::path& file, engine::Rect canvas) {
  PictureArea area;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return area;
  // Converting to four bytes per pixel lets the loop below read each pixel the same way whatever
  // the file's format.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return area;
  const engine::Camera& camera = GetEngine().GetCamera();
  const engine::Vec2 window = camera.Viewport();
  area.read = picture->w == int(window.x) && picture->h == int(window.y);
  // The canvas is y up and the screen y down: the corners map to opposite rows.
  const engine::Vec2 a = camera.CanvasToScreen(canvas.min), b = camera.CanvasToScreen(canvas.max);
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Half a pixel of rounding either way is still inside.
  area.inside = left >= -0.5f && top >= -0.5f && right <= picture->w + 0.5f && bottom <= picture->h + 0.5f;
  std::set<std::uint32_t> colours;
  // Takes 32 by 32 points at the centres of equal cells, so at most 1024 colours are counted.
  // Across a width of 640 from the left edge, x runs 10, 30 and so on to 630. A count of 1 means
  // every sampled point looked the same.
  constexpr int kSamples = 32;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const int x = int(left + (right - left) * (i + 0.5f) / kSamples);
      const int y = int(top + (bottom - top) * (j + 0.5f) / kSamples);
      if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) continue;
      // Rows are pitch bytes apart, which can be more than the width times 4.
      const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + std::size_t(y) * picture->pitch;
      std::uint32_t pixel;
      std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
      colours.insert(pixel);
    }
  }
  area.colours = int(colours.size());
  SDL_FreeSurface(picture);
  return area;
}

}  // namespace velvoria::testing
