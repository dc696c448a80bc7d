#pragma once
// The player's marker on the map: a pin with the player's picture standing 105 units above a level
// button. Placed on the newest level when the map opens; after a newly beaten level it starts on the
// level before and walks to the new one at a steady speed. FriendAvatars stacks the same marker.

#include <optional>
#include <string>

#include "engine/ui/Image.h"

namespace velvoria {

class Avatar : public engine::Image {
 public:
  explicit Avatar(std::string name = "Avatar");

  static constexpr engine::Vec2 kOffset{0, 105};

  // The player's picture inside the pin.
  engine::Image* picture = nullptr;
  void SetPicture(const std::string& spriteName);

  // Stands at `position` (its anchored position on the map picture).
  void Place(engine::Vec2 position);
  // Starts at `from` and walks to `to` in `seconds`, a little of the way every frame.
  void Move(engine::Vec2 from, engine::Vec2 to, float seconds);
  bool Moving() const { return target_.has_value(); }

  void Update() override;

 private:
  std::optional<engine::Vec2> target_;
  float speed_ = 0;  // units per second
};

}  // namespace velvoria
