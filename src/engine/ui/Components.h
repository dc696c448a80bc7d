#pragma once
// Small interface components that scenes attach to widgets, each a child node acting on its parent
// widget, "its object": an icon keeping its sprite's shape at a fixed height (ResizableImage, every
// mission icon and reward picture), two position tweens for panels (WindowAnimation on game time, with
// Appear and Hide events; PopupWindow, dropping in from above in real time whenever it is switched on),
// and FakeScrollBar, which shrinks its scrollbar's handle to nothing.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/UiEvent.h"

namespace velvoria::engine {

class Image;
class UiNode;

// Sizes its Image to `imageHeight` high and as wide as the sprite's proportions ask.
class ResizableImage : public Node {
 public:
  explicit ResizableImage(std::string name = "ResizableImage");

  float imageHeight = 100.0f;

  // Shows `sprite` on the image, first resizing the image to its proportions; an empty sprite clears
  // the picture and keeps the size.
  void SetSprite(const std::string& sprite);
  // Stores the height and resizes the image for the sprite it shows, if any.
  void SetImageHeight(float height);

  void Awake() override;

 private:
  void Resize(const std::string& sprite);
  Image* image_ = nullptr;
};

// Moves its panel between the centre and the top, right or left at `moveSpeed` units per second of
// game time: the Appear… operations raise Appear and then move in from a side to `centerPosition`; the
// Hide… operations move out from the centre and raise Hide once the panel is there. A new move replaces
// one still running. Positions are the panel's anchored positions, in interface units.
class WindowAnimation : public Node {
 public:
  explicit WindowAnimation(std::string name = "WindowAnimation");

  UiEvent<> Appear;
  UiEvent<> Hide;
  Vec2 topPosition{0.0f, 1700.0f};
  Vec2 rightPosition{1200.0f, 0.0f};
  Vec2 leftPosition{-1200.0f, 0.0f};
  Vec2 centerPosition{0.0f, 0.0f};
  float moveSpeed = 5000.0f;
  UiNode* rectTransform = nullptr;  // the panel, fetched when the component starts

  void AppearFroTop();
  void AppearFromRight();
  void AppearFromLeft();
  void HideToTop();
  void HideToRight();
  void HideToLelft();
  bool Moving() const;

  void Start() override;

 private:
  void Begin(Vec2 from, Vec2 to, bool raiseHide);
  Routine Move(Vec2 from, Vec2 to, bool raiseHide);
  UiNode* Panel();

  RoutineHandle move_;
};

// Drops its panel in from above every time it is switched on, in real time so that it also drops while
// the game is paused: it starts at (x, 1500) and falls, faster and faster, onto the place the scene gave
// it.
class PopupWindow : public Node {
 public:
  explicit PopupWindow(std::string name = "PopupWindow");

  // The fall's pace: its speed grows by 60 x moveSpeed units per second every second, as a step of
  // moveSpeed x (real time since the drop began) per frame did at 60 frames a second. (Taken as a plain
  // 10 units per second, a drop of 1500 units would take two and a half minutes.)
  float moveSpeed = 10.0f;
  bool animateDown = false;
  Vec2 startPosition;
  Vec2 targetPosition;
  double reaTime = 0.0;  // real time the drop began

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  UiNode* Panel();
  double Now() const;
};

// Sets its scrollbar's handle size to 0 when it wakes.
class FakeScrollBar : public Node {
 public:
  explicit FakeScrollBar(std::string name = "FakeScrollBar");
  void Awake() override;
};

}  // namespace velvoria::engine
