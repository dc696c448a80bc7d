#pragma once
// Keeps its object (the game screen's top panel) against the top edge of the view: when it starts and
// whenever the screen's size changes, the panel's top edge is put at the top of the visible canvas,
// whatever the window's shape.

#include <string>

#include "engine/core/Node.h"

namespace velvoria {

class TopPanelPosition : public engine::Node {
 public:
  explicit TopPanelPosition(std::string name = "TopPanelPosition");

  // Places the panel now.
  void SetupPanelPosition();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // A window resized in width only leaves the board's camera alone and raises no event; the panel
  // follows it all the same.
  void Update() override;

 private:
  bool subscribed_ = false;
  float placedFor_ = 0.0f;  // the visible half height it was placed for
};

}  // namespace velvoria
