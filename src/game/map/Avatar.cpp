/*
 * Shows a pin that is either put somewhere at once or walked there in a straight line at constant
 * speed. The optional target_ is both the destination and the sign that a walk is under way: Move
 * sets it, Update steps towards it, and Place clears it.
 */
#include "game/map/Avatar.h"

#include <cmath>

#include "engine/core/World.h"

namespace velvoria {

Avatar::Avatar(std::string name) : Image(std::move(name), "map_avatar", {150, 180}) {
  pivot = {0.5f, 0.0f};  // the pin's tip
  anchor = {0.0f, 0.0f};
  auto& face = AddChild<engine::Image>("AvatarPicture", "map_avatar_face", engine::Vec2{96, 96});
  face.anchor = {0.5f, 0.0f};  // from the tip
  face.SetLocalPosition({0, 110});
  picture = &face;
}

void Avatar::SetPicture(const std::string& spriteName) {
  if (picture && !spriteName.empty()) picture->sprite = spriteName;
}

void Avatar::Place(engine::Vec2 position) {
  target_.reset();
  SetAnchoredPosition(position);
}

void Avatar::Move(engine::Vec2 from, engine::Vec2 to, float seconds) {
  SetAnchoredPosition(from);
  const float distance = (to - from).Length();
  // No time or no distance means no walk: the pin lands on `to` at once, and the division below is
  // avoided.
  if (seconds <= 0 || distance <= 0) {
    Place(to);
    return;
  }
  target_ = to;
  speed_ = distance / seconds;
}

void Avatar::Update() {
  if (!target_) return;
  const engine::Vec2 at = AnchoredPosition();
  const engine::Vec2 left = *target_ - at;
  const float step = speed_ * W().GetTime().DeltaTime();
  // Arriving within one step snaps to the exact target, so the pin cannot overshoot. It also
  // catches a remaining length of zero before the division below.
  if (left.Length() <= step) {
    Place(*target_);
    return;
  }
  SetAnchoredPosition(at + left * (step / left.Length()));
}

}  // namespace velvoria
