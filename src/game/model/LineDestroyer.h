#pragma once
// The decoration of a line-destroyer item: a double arrow along the line it clears, over a glow. The
// item creates it when it becomes a line destroyer and tells it its number and direction; after every
// move the board turns it 60 degrees clockwise, animated at rotationSpeed degrees per second.

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/Enums.h"

namespace velvoria {

class LineDestroyer : public engine::Node {
 public:
  LineDestroyer() : engine::Node("LineDestroyer") {
    huricaneSprRnd = &AddChild<engine::SpriteRenderer>("Glow");
    arrowsSprRnd = &AddChild<engine::SpriteRenderer>("Arrows");
    SetNormalSortingOrder();
  }

  LineDestroyerOrientation Orientation = LineDestroyerOrientation::DEGREES_0;

  // Shows the arrows and glow of its number (1 to 128, every number a stone carries); a number no stone
  // carries keeps the pictures it had.
  void SetNumber(int number) {
    const std::string* arrow = nullptr;
    const std::string* glow = nullptr;
    switch (number) {
      case 1:
        arrow = &arrow_1, glow = &glow_1;
        break;
      case 2:
        arrow = &arrow_2, glow = &glow_2;
        break;
      case 4:
        arrow = &arrow_4, glow = &glow_4;
        break;
      case 8:
        arrow = &arrow_8, glow = &glow_8;
        break;
      case 16:
        arrow = &arrow_16, glow = &glow_16;
        break;
      case 32:
        arrow = &arrow_32, glow = &glow_32;
        break;
      case 64:
        arrow = &arrow_64, glow = &glow_64;
        break;
      case 128:
        arrow = &arrow_128, glow = &glow_128;
        break;
      default:
        return;
    }
    arrowsSprRnd->sprite = *arrow;
    huricaneSprRnd->sprite = *glow;
  }

  // Points the arrows along the line at once (the picture's arrows point up at angle 0).
  void SetOrientation(LineDestroyerOrientation orientation) {
    Orientation = orientation;
    rotating_ = false;
    arrowsSprRnd->SetLocalRotation(AngleOf(orientation));
  }

  // Turns to the next direction: the orientation changes now, the arrows follow over the next frames.
  void Rotate() {
    const float from = AngleOf(Orientation);
    Orientation = Next(Orientation);
    arrowsSprRnd->SetLocalRotation(from);
    targetAngle_ = from - 60.0f;
    rotating_ = true;
  }
  bool IsRotating() const { return rotating_; }

  // Drawing order while the item is lifted, and back on the board.
  void SetMoveOverSortingOrder() {
    arrowsSprRnd->sortingOrder = 6;
    huricaneSprRnd->sortingOrder = 4;
  }
  void SetNormalSortingOrder() {
    arrowsSprRnd->sortingOrder = 2;
    huricaneSprRnd->sortingOrder = 0;
  }

  void Update() override {
    if (!rotating_) return;
    float angle = arrowsSprRnd->LocalRotation();
    if (angle > targetAngle_) {
      angle = std::max(targetAngle_, angle - W().GetTime().DeltaTime() * rotationSpeed);
      arrowsSprRnd->SetLocalRotation(angle);
      return;
    }
    // The frame after the target is reached: a full half turn looks like 0 for a two-headed arrow.
    if (targetAngle_ <= -180.0f) arrowsSprRnd->SetLocalRotation(0.0f);
    rotating_ = false;
  }

  engine::SpriteRenderer* arrowsSprRnd = nullptr;
  engine::SpriteRenderer* huricaneSprRnd = nullptr;
  std::string arrow_1, arrow_2, arrow_4, arrow_8, arrow_16, arrow_32, arrow_64, arrow_128;
  std::string glow_1, glow_2, glow_4, glow_8, glow_16, glow_32, glow_64, glow_128;
  float rotationSpeed = 1.0f;  // degrees per second; the scene sets the speed in use

  // Counter-clockwise angles of the arrows for each direction (the directions turn clockwise).
  static float AngleOf(LineDestroyerOrientation orientation) {
    switch (orientation) {
      case LineDestroyerOrientation::DEGREES_60:
        return -60.0f;
      case LineDestroyerOrientation::DEGREES_120:
        return -120.0f;
      default:
        return 0.0f;
    }
  }
  static LineDestroyerOrientation Next(LineDestroyerOrientation orientation) {
    switch (orientation) {
      case LineDestroyerOrientation::DEGREES_0:
        return LineDestroyerOrientation::DEGREES_60;
      case LineDestroyerOrientation::DEGREES_60:
        return LineDestroyerOrientation::DEGREES_120;
      default:
        return LineDestroyerOrientation::DEGREES_0;
    }
  }

 private:
  bool rotating_ = false;
  float targetAngle_ = 0.0f;
};

}  // namespace velvoria
