#pragma once
// The full-screen dimming image behind the windows of a scene: Show() fades its alpha up to
// `maxOpacity`, Hide() down to `minOpacity`, after which it switches itself off. The fades run on real
// time, so they move while the game is paused. While it is on it also takes every touch that no window
// takes, so nothing behind the windows can be pressed. Inactive until its first Show().

#include <string>

#include "engine/ui/Image.h"

namespace velvoria {

class UIBackground : public engine::Image {
 public:
  explicit UIBackground(std::string name = "UIBackground");

  engine::Image* image;   // the image whose alpha is faded: this one, unless the scene sets another
  bool showAnim = false;  // fade-in running
  bool hideAnim = false;  // fade-out running
  double reaTime = 0.0;   // real time of the last fade step (double: a float loses whole frames in a day)
  float speed = 3.0f;     // alpha per second
  float maxOpacity = 0.77f;
  float minOpacity = 0.01f;

  // Switches the background on and fades it in from its current alpha.
  void Show();
  // Fades it out; it switches itself off at the end.
  void Hide();

  void Update() override;

 private:
  double Now() const;
};

}  // namespace velvoria
