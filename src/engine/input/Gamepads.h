#pragma once
// The gamepads through SDL's game controller API: every pad plugged in (at start or while the game runs)
// is opened when SDL reports it and closed when it goes. Its buttons and left stick become the input's
// navigation: D-pad or stick move, A confirms, B (and Start) are the back key, the shoulders cycle the
// boosters. The engine opens it for a window; headless runs may open it too (tests plug virtual pads).

#include <SDL.h>

#include <map>
#include <string>

#include "engine/input/Input.h"

namespace velvoria::engine {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller system (SDL then reports the pads already plugged in as added); false
  // with `error` set when it cannot start, and the game plays on without pads.
  bool Open(std::string& error);
  bool IsOpen() const { return open_; }
  // How many pads are open now.
  int Count() const { return static_cast<int>(pads_.size()); }

  // One SDL event: plugging and unplugging, the buttons and the stick. Other events are ignored.
  void HandleEvent(const SDL_Event& event, Input& input);

  // The stick counts as pushed past this share of its travel, and as let go again below kRelease.
  static constexpr int kPush = 16000;
  static constexpr int kRelease = 8000;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int pushedX = 0;  // -1, 0 or 1: the stick's side on each axis, so a push is one step
    int pushedY = 0;
  };
  void Close(SDL_JoystickID id);

  bool open_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace velvoria::engine
