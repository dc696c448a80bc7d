#pragma once
// The base of the small popups that reveal a reward over another window (the chest popup of the video
// chests, the reward popup of the stars reward). A popup is not one of the scene's stacked windows: it
// drops in over the window that opened it, dims and blocks everything behind it, and takes the back key
// (which closes it) while it is up.

#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class RewardPopup : public AnimatedWindow {
 public:
  RewardPopup(std::string name, engine::Vec2 size);

  // Up (shown or on its way in).
  bool IsUp() const { return up_; }
  // Closes it (its OK button and the back key).
  virtual void CloseWindow();

  void Start() override;

 protected:
  void Open();

 private:
  bool up_ = false;
};

}  // namespace velvoria
