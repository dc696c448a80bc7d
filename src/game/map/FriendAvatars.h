#pragma once
// A stack of friends' markers on the map: one Avatar per picture, the first being the template
// `friendAvatar` and each further one a copy, 10 units apart. A click fans the stack open (90 units
// apart) or closes it again, each marker moving for 0.2 seconds. Nothing in the game has friends to
// show, so the stack stays empty and hidden.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/map/Avatar.h"

namespace velvoria {

class FriendAvatars : public engine::Button {
 public:
  FriendAvatars();

  Avatar* friendAvatar = nullptr;
  static constexpr float kMoveTime = 0.2f;

  void SetFrindsAvatars(const std::vector<std::string>& pictures, engine::Vec2 position);
  void OnAvatarsClick();
  bool IsOpen() const { return open_; }
  bool IsMoving() const { return moveLeft_ > 0; }
  const std::vector<Avatar*>& Avatars() const { return avatars_; }

  void Update() override;

 private:
  void MoveTo(float spacing);
  std::vector<Avatar*> avatars_;
  bool open_ = false;
  float moveLeft_ = 0;
};

}  // namespace velvoria
