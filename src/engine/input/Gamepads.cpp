/*
 * Opens controllers as SDL reports them and turns their events into navigation and back presses on
 * the Input handed to HandleEvent. Open starts the SDL subsystem these events come from, so it has
 * to come first. Each pad is kept under its instance id with the side its left stick was last
 * pushed to on each axis, so a stream of axis reports yields one step per push. Buttons need no
 * such memory and act on their down event alone.
 */
#include "engine/input/Gamepads.h"

namespace velvoria::engine {

namespace {

// The stick's side on one axis with hysteresis: it must come back near the middle before the next push.
int StickSide(int value, int pushed) {
  // Between the two thresholds the earlier side stands: readings of 17000, 12000, 7000 and 12000
  // in turn give 1, 1, 0 and 0.
  if (value >= Gamepads::kPush) return 1;
  if (value <= -Gamepads::kPush) return -1;
  if (value > -Gamepads::kRelease && value < Gamepads::kRelease) return 0;
  return pushed;
}

}  // namespace

Gamepads::~Gamepads() {
  // Controllers are closed while the subsystem still runs, as quitting it first would invalidate
  // their handles.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start the gamepads: ") + SDL_GetError();
    return false;
  }
  open_ = true;
  return true;
}

void Gamepads::Close(SDL_JoystickID id) {
  auto pad = pads_.find(id);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(pad->second.controller);
  pads_.erase(pad);
}

void Gamepads::HandleEvent(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // The added event names a device index; the pad's other events name its instance id.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // Opening a controller that is already open only raises SDL's reference count, so a repeated
      // report gives that reference back and keeps the stored stick state.
      if (pads_.count(id)) {
        SDL_GameControllerClose(controller);
        break;
      }
      pads_[id].controller = controller;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // For a removal this field holds the instance id, the key of pads_.
      Close(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          input.Navigate(Navigation::UP);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          input.Navigate(Navigation::DOWN);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          input.Navigate(Navigation::LEFT);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          input.Navigate(Navigation::RIGHT);
          break;
        case SDL_CONTROLLER_BUTTON_A:
          input.Navigate(Navigation::CONFIRM);
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
          input.PressBack();
          input.ShowNavigation();
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          input.Navigate(Navigation::BOOSTER_PREVIOUS);
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
          input.Navigate(Navigation::BOOSTER_NEXT);
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = pads_.find(event.caxis.which);
      if (pad == pads_.end()) break;
      const int value = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int side = StickSide(value, pad->second.pushedX);
        // Returning to the middle sends nothing, but a swing straight from right to left sends
        // LEFT at once.
        if (side != pad->second.pushedX && side != 0)
          input.Navigate(side > 0 ? Navigation::RIGHT : Navigation::LEFT);
        pad->second.pushedX = side;
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y axis grows downwards.
        const int side = StickSide(value, pad->second.pushedY);
        if (side != pad->second.pushedY && side != 0)
          input.Navigate(side > 0 ? Navigation::DOWN : Navigation::UP);
        pad->second.pushedY = side;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace velvoria::engine
