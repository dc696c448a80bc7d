// The input's navigation: which keys move, confirm, tab and choose boosters, that a navigation taken by
// one reader is gone for the next, and that the marks of the keyboard show on a key and hide when the
// pointer moves.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"

namespace velvoria::engine {
namespace {

// Each row presses one key in a frame of its own and expects three things together: the
// navigation, the plain key edge under the same key code, and the keyboard's marks being shown.
// Taking a key for navigation therefore does not hide it from code that asks for KeyPressed().
TEST(InputTest, KeysBecomeTheirNavigation) {
  struct Case {
    int key;
    bool shift;
    Navigation navigation;
  };
  const Case cases[] = {
      {SDLK_UP, false, Navigation::UP},
      {SDLK_w, false, Navigation::UP},
      {SDLK_DOWN, false, Navigation::DOWN},
      {SDLK_s, false, Navigation::DOWN},
      {SDLK_LEFT, false, Navigation::LEFT},
      {SDLK_a, false, Navigation::LEFT},
      {SDLK_RIGHT, false, Navigation::RIGHT},
      {SDLK_d, false, Navigation::RIGHT},
      {SDLK_RETURN, false, Navigation::CONFIRM},
      {SDLK_KP_ENTER, false, Navigation::CONFIRM},
      {SDLK_SPACE, false, Navigation::CONFIRM},
      {SDLK_TAB, false, Navigation::NEXT},
      {SDLK_TAB, true, Navigation::PREVIOUS},
      {SDLK_PAGEUP, false, Navigation::PAGE_UP},
      {SDLK_PAGEDOWN, false, Navigation::PAGE_DOWN},
      {SDLK_1, false, Navigation::BOOSTER_1},
      {SDLK_4, false, Navigation::BOOSTER_4},
      {SDLK_KP_2, false, Navigation::BOOSTER_2},
  };
  for (const Case& c : cases) {
    // A new Input for each row, so a navigation left by an earlier key cannot make a later row
    // pass.
    Input input;
    input.BeginFrame();
    input.KeyDown(c.key, c.shift);
    EXPECT_TRUE(input.Navigated(c.navigation)) << SDL_GetKeyName(c.key) << (c.shift ? " with Shift" : "");
    EXPECT_TRUE(input.KeyPressed(c.key));
    EXPECT_TRUE(input.NavigationShown());
    // Shift+Tab goes back only; Tab forward only.
    if (c.key == SDLK_TAB) {
      EXPECT_FALSE(input.Navigated(c.shift ? Navigation::NEXT : Navigation::PREVIOUS));
    }
  }
}

TEST(InputTest, EscapeIsTheBackKeyAndOtherKeysNavigateNothing) {
  Input input;
  input.BeginFrame();
  input.KeyDown(SDLK_ESCAPE);
  EXPECT_TRUE(input.BackPressed());
  EXPECT_TRUE(input.NavigationShown());
  // The new frame ends Escape's back press; without it the BackPressed() check below would still
  // see Escape and say nothing about F5.
  input.BeginFrame();
  input.KeyDown(SDLK_F5);
  // Walks the whole enum by number, which needs its values to run from 0 without gaps and COUNT to
  // stay last.
  for (int n = 0; n < static_cast<int>(Navigation::COUNT); ++n)
    EXPECT_FALSE(input.Navigated(static_cast<Navigation>(n))) << n;
  EXPECT_FALSE(input.BackPressed());
}

// The repeat arrives without a KeyDown() before it, so any navigation seen comes from the repeat
// alone. Moves and paging repeat; confirming, tabbing, choosing a booster and going back must not
// fire again while a key is held.
TEST(InputTest, AHeldKeyRepeatsOnlyItsMoves) {
  struct Case {
    int key;
    bool repeats;
  };
  const Case cases[] = {{SDLK_RIGHT, true}, {SDLK_w, true},  {SDLK_PAGEDOWN, true}, {SDLK_RETURN, false},
                        {SDLK_TAB, false},  {SDLK_1, false}, {SDLK_ESCAPE, false},  {SDLK_SPACE, false}};
  for (const Case& c : cases) {
    Input input;
    input.BeginFrame();
    input.KeyRepeated(c.key);
    bool any = false;
    for (int n = 0; n < static_cast<int>(Navigation::COUNT); ++n)
      any = any || input.Navigated(static_cast<Navigation>(n));
    EXPECT_EQ(any, c.repeats) << SDL_GetKeyName(c.key);
    EXPECT_FALSE(input.BackPressed()) << SDL_GetKeyName(c.key);
  }
}

TEST(InputTest, ANavigationTakenIsGoneForLaterReadersAndEveryEdgeEndsWithTheFrame) {
  Input input;
  input.BeginFrame();
  input.KeyDown(SDLK_RIGHT);
  // Taking clears the navigation for the rest of this frame only; the same key pressed after the
  // next BeginFrame() navigates again.
  input.TakeNavigation(Navigation::RIGHT);
  EXPECT_FALSE(input.Navigated(Navigation::RIGHT));
  input.BeginFrame();
  input.KeyDown(SDLK_RIGHT);
  EXPECT_TRUE(input.Navigated(Navigation::RIGHT)) << "taken in one frame only";
  input.BeginFrame();
  EXPECT_FALSE(input.Navigated(Navigation::RIGHT));
}

TEST(InputTest, TheKeyboardsMarksShowOnAKeyAndHideWhenThePointerMoves) {
  Input input;
  EXPECT_FALSE(input.NavigationShown()) << "the mouse is the default";
  input.KeyDown(SDLK_DOWN);
  // The frame begins after the key here, the reverse of the other tests, to show that BeginFrame()
  // ends the key edges but leaves the marks on.
  input.BeginFrame();
  EXPECT_TRUE(input.NavigationShown()) << "the marks stay until the pointer is used";
  input.MovePointer(input.PointerPosition());
  EXPECT_TRUE(input.NavigationShown()) << "a motion report of the same place moves nothing";
  input.MovePointer({10.0f, 20.0f});
  EXPECT_FALSE(input.NavigationShown());
  // Tab brings the marks back so that the click has something to hide. The press lands where the
  // pointer already is, so the press itself hides them, not a movement.
  input.KeyDown(SDLK_TAB);
  input.PressPointer({10.0f, 20.0f});
  EXPECT_FALSE(input.NavigationShown()) << "a click hides them too";
}

// Names are matched in SDL's spelling, and 0, which is SDLK_UNKNOWN, is the answer for a name that
// no key has.
TEST(InputTest, KeyNamesAreSdlsAndAnUnknownNameIsNone) {
  EXPECT_EQ(KeyFromName("Right"), SDLK_RIGHT);
  EXPECT_EQ(KeyFromName("Return"), SDLK_RETURN);
  EXPECT_EQ(KeyFromName("Escape"), SDLK_ESCAPE);
  EXPECT_EQ(KeyFromName("Space"), SDLK_SPACE);
  EXPECT_EQ(KeyName(SDLK_PAGEDOWN), "PageDown");
  EXPECT_EQ(KeyFromName("NoSuchKey"), 0);
  EXPECT_EQ(KeyFromName(""), 0);
}

}  // namespace
}  // namespace velvoria::engine
