/*
 * Shows a column of avatars that a click spreads out or draws together. SetFrindsAvatars rebuilds
 * the column closed, while OnAvatarsClick flips open_ and has MoveTo send each avatar to its new
 * place. The avatars walk by themselves; this class just counts down moveLeft_ to ignore clicks
 * meanwhile.
 */
#include "game/map/FriendAvatars.h"

#include "engine/core/World.h"

namespace velvoria {

FriendAvatars::FriendAvatars() : Button("FriendAvatars", "", {150, 180}) {
  color = engine::Color::Clear();
  anchor = {0.0f, 0.0f};
  friendAvatar = &AddChild<Avatar>("FriendAvatar");
  friendAvatar->anchor = {0.5f, 0.5f};
  friendAvatar->SetActive(false);
  onClick.Add([this] { OnAvatarsClick(); });
  SetActive(false);
}

void FriendAvatars::SetFrindsAvatars(const std::vector<std::string>& pictures, engine::Vec2 position) {
  SetAnchoredPosition(position);
  // Starts at 1 because entry 0 is friendAvatar, which is reused for the next set and must outlive
  // this loop.
  for (std::size_t i = 1; i < avatars_.size(); ++i) avatars_[i]->Destroy();
  avatars_.clear();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    Avatar* avatar = i == 0 ? friendAvatar : &AddChild<Avatar>("FriendAvatar" + std::to_string(i));
    avatar->anchor = {0.5f, 0.5f};
    avatar->SetPicture(pictures[i]);
    avatar->SetActive(true);
    avatar->Place({0, -10.0f * float(i)});
    avatars_.push_back(avatar);
  }
  open_ = false;
  SetActive(!avatars_.empty());
}

void FriendAvatars::MoveTo(float spacing) {
  for (std::size_t i = 0; i < avatars_.size(); ++i) {
    Avatar* a = avatars_[i];
    // On opening, the third avatar goes from -20 to -180, while the first stays at 0 and is simply
    // placed again.
    a->Move(a->AnchoredPosition(), {0, -spacing * float(i)}, kMoveTime);
  }
  moveLeft_ = kMoveTime;
}

void FriendAvatars::OnAvatarsClick() {
  if (IsMoving()) return;
  open_ = !open_;
  MoveTo(open_ ? 90.0f : 10.0f);
}

void FriendAvatars::Update() {
  if (moveLeft_ > 0) moveLeft_ -= W().GetTime().DeltaTime();
}

}  // namespace velvoria
