/*
 * Collects what the devices report into per-frame flags that game code then polls. BeginFrame has
 * to run before a frame's events are fed, because it wipes whatever was fed earlier. Key presses
 * pass through one table that maps them to navigation, so keyboard and gamepad end in the same
 * Navigate call. The pointer and navigation feeds also switch navigationShown_ between them, the
 * latest one used deciding it.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <optional>

namespace velvoria::engine {

namespace {

// The keys of the keyboard's navigation: arrows and WASD move, Enter and Space confirm.
std::optional<Navigation> NavigationOfKey(int key, bool shift) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
      return Navigation::UP;
    case SDLK_DOWN:
    case SDLK_s:
      return Navigation::DOWN;
    case SDLK_LEFT:
    case SDLK_a:
      return Navigation::LEFT;
    case SDLK_RIGHT:
    case SDLK_d:
      return Navigation::RIGHT;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return Navigation::CONFIRM;
    case SDLK_TAB:
      return shift ? Navigation::PREVIOUS : Navigation::NEXT;
    case SDLK_PAGEUP:
      return Navigation::PAGE_UP;
    case SDLK_PAGEDOWN:
      return Navigation::PAGE_DOWN;
    case SDLK_1:
    case SDLK_KP_1:
      return Navigation::BOOSTER_1;
    case SDLK_2:
    case SDLK_KP_2:
      return Navigation::BOOSTER_2;
    case SDLK_3:
    case SDLK_KP_3:
      return Navigation::BOOSTER_3;
    case SDLK_4:
    case SDLK_KP_4:
      return Navigation::BOOSTER_4;
    default:
      return std::nullopt;
  }
}

}  // namespace

// held_, position_ and navigationShown_ are left alone, since they describe a lasting state and
// not an edge.
void Input::BeginFrame() {
  pressed_ = false;
  released_ = false;
  back_ = false;
  wheel_ = 0.0f;
  keys_.clear();
  navigation_.fill(false);
  taken_.fill(false);
}

void Input::PressPointer(Vec2 pixel) {
  position_ = pixel;
  navigationShown_ = false;
  // A second press while held moves the position but raises no new edge.
  if (held_) return;
  held_ = true;
  pressed_ = true;
}

void Input::MovePointer(Vec2 pixel) {
  // A motion report of the place the pointer already is (a window regaining focus) moves nothing.
  if (!(pixel == position_)) navigationShown_ = false;
  position_ = pixel;
}

void Input::ReleasePointer(Vec2 pixel) {
  position_ = pixel;
  // A release without a press is no edge; a press and release within one frame leave both edges
  // set and held_ false.
  if (!held_) return;
  held_ = false;
  released_ = true;
}

void Input::Navigate(Navigation n) {
  // A navigation already taken this frame stays hidden even if it is sent again, as taken_ is
  // cleared only in BeginFrame.
  navigation_[Index(n)] = true;
  navigationShown_ = true;
}

void Input::KeyDown(int key, bool shift) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    PressBack();
    // Android's back key leaves the flag as it was.
    navigationShown_ = navigationShown_ || key == SDLK_ESCAPE;
  }
  if (const std::optional<Navigation> n = NavigationOfKey(key, shift)) Navigate(*n);
  PressKey(key);
}

void Input::KeyRepeated(int key) {
  // Shift only affects Tab, which is not repeated, so false serves here.
  const std::optional<Navigation> n = NavigationOfKey(key, false);
  if (!n) return;
  switch (*n) {
    case Navigation::UP:
    case Navigation::DOWN:
    case Navigation::LEFT:
    case Navigation::RIGHT:
    case Navigation::PAGE_UP:
    case Navigation::PAGE_DOWN:
      Navigate(*n);
      break;
    default:
      break;
  }
}

int KeyFromName(const char* name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name);
  return key == SDLK_UNKNOWN ? 0 : int(key);
}

std::string KeyName(int key) {
  return SDL_GetKeyName(SDL_Keycode(key));
}

}  // namespace velvoria::engine
