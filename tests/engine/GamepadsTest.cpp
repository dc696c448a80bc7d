// Gamepads through SDL's game controller API, with SDL's virtual pads plugged in while the test runs:
// a pad is opened when it is plugged in and closed when it goes, its buttons and stick become the
// input's navigation at once, and a stick held over makes one step.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/input/Gamepads.h"
#include "engine/runtime/Engine.h"

namespace velvoria::engine {
namespace {

// A virtual pad with a game controller's buttons and axes, unplugged at the end.
class VirtualPad {
 public:
  VirtualPad() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  ~VirtualPad() { Unplug(); }
  bool Plugged() const { return index_ >= 0; }
  void Unplug() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }
  // Sets a button or axis on the pad's joystick (opened by the game), as the device would report it.
  void Button(int button, bool down) {
    if (SDL_Joystick* j = Joystick()) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
  }
  void Axis(int axis, int value) {
    if (SDL_Joystick* j = Joystick()) SDL_JoystickSetVirtualAxis(j, axis, Sint16(value));
  }

 private:
  SDL_Joystick* Joystick() const {
    return index_ >= 0 ? SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_)) : nullptr;
  }
  int index_ = -1;
};

class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(pads.Open(error)) << error;
  }
  // One frame: SDL's events into the input, as the engine's frame loop does.
  void Frame() {
    input.BeginFrame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.HandleEvent(e, input);
  }
  Gamepads pads;
  Input input;
};

TEST_F(GamepadsTest, APadPluggedInWhileRunningWorksAtOnceAndGoesWhenUnplugged) {
  Frame();
  ASSERT_EQ(pads.Count(), 0);
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Frame();
  ASSERT_EQ(pads.Count(), 1) << "opened on its added event";
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(input.Navigated(Navigation::CONFIRM));
  EXPECT_TRUE(input.NavigationShown());
  pad.Unplug();
  Frame();
  EXPECT_EQ(pads.Count(), 0);
}

TEST_F(GamepadsTest, ButtonsBecomeTheirNavigation) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Frame();
  struct Case {
    int button;
    Navigation navigation;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Navigation::UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Navigation::DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Navigation::LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Navigation::RIGHT},
      {SDL_CONTROLLER_BUTTON_A, Navigation::CONFIRM},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Navigation::BOOSTER_PREVIOUS},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Navigation::BOOSTER_NEXT},
  };
  for (const Case& c : cases) {
    pad.Button(c.button, true);
    Frame();
    EXPECT_TRUE(input.Navigated(c.navigation))
        << SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button));
    pad.Button(c.button, false);
    Frame();
    EXPECT_FALSE(input.Navigated(c.navigation)) << "letting go navigates nothing";
  }
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  Frame();
  EXPECT_TRUE(input.BackPressed()) << "B is the back key";
}

TEST_F(GamepadsTest, TheStickMakesOneStepPerPush) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Frame();
  struct Step {
    int axis, value;
    bool right, down;  // the navigation expected in that frame
  };
  const Step steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 30000, true, false},   // pushed right: a step
      {SDL_CONTROLLER_AXIS_LEFTX, 32000, false, false},  // still over: no more
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, false, false},  // eased but not back near the middle
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, false, false},  // over again without having come back
      {SDL_CONTROLLER_AXIS_LEFTX, 0, false, false},      // back in the middle
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, true, false},   // a new push
      {SDL_CONTROLLER_AXIS_LEFTY, 25000, false, true},   // SDL's y grows downwards
  };
  for (const Step& s : steps) {
    pad.Axis(s.axis, s.value);
    Frame();
    EXPECT_EQ(input.Navigated(Navigation::RIGHT), s.right) << s.axis << " at " << s.value;
    EXPECT_EQ(input.Navigated(Navigation::DOWN), s.down) << s.axis << " at " << s.value;
  }
}

// The engine's own frames: a headless run opens pads only when asked (a window always does), and then
// hears a pad plugged in between two frames in the next one.
TEST(GamepadsEngineTest, AHeadlessEngineThatAsksOpensPadsAndHearsThemInItsFrames) {
  for (const bool asked : {false, true}) {
    EngineConfig config;
    config.headless = true;
    config.draw = false;
    config.headlessGamepads = asked;
    Engine engine(config);
    std::string error;
    ASSERT_TRUE(engine.Init(error)) << error;
    EXPECT_EQ(engine.GetGamepads().IsOpen(), asked);
    if (!asked) continue;
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    engine.Frame(Time::kTicksPerSecond / 60);
    ASSERT_EQ(engine.GetGamepads().Count(), 1);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    engine.Frame(Time::kTicksPerSecond / 60);
    EXPECT_TRUE(engine.GetInput().Navigated(Navigation::RIGHT));
  }
}

}  // namespace
}  // namespace velvoria::engine
