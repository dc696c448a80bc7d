#pragma once
// Shown in place of what the player asked for when it cannot be opened: a level that cannot be played
// (the game scene shows it instead of a board) or a screen this version of the game lacks (a scene of
// its own). The player reads a plain localised sentence; a tap or the back key leads back to the map,
// or to the start screen while there is no map. The technical reason is kept for stderr and tests,
// never shown.

#include <string>

#include "engine/core/Node.h"

namespace velvoria {

class UnavailableScreen : public engine::Node {
 public:
  enum class What { Level, Screen };

  UnavailableScreen(What what, std::string reason);

  What Kind() const { return what_; }
  // Why it cannot be opened, in a developer's words (the line the game prints on stderr).
  const std::string& Reason() const { return reason_; }

  // Leaves on the first tap or back key.
  void Update() override;

 private:
  What what_;
  std::string reason_;
  bool leaving_ = false;
};

}  // namespace velvoria
