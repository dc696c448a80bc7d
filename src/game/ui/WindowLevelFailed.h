#pragma once
// The window of a lost level, stacked by the game screen once the life is taken: the level number in
// the colour of its difficulty, the life lost ("-1", or the infinity sign during unlimited lives; a tick
// on the heart when the level ended before its first move and so cost nothing), the losing jingle (the
// music stops, then the "Lose" sound), and the card on which the player rates how hard the level was. Its
// buttons go back to the map or try again through the play window, bound by the scene to the game screen's
// operations.

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/HardnessCard.h"
#include "game/ui/LevelCaption.h"

namespace velvoria {

class WindowLevelFailed : public AnimatedWindow {
 public:
  WindowLevelFailed();
  std::string_view ClassName() const override { return "WindowLevelFailed"; }

  // Bound by the scene: GameMenu's OnCloseLevelFailedButton and OnTryAgainButton.
  engine::UiEvent<> onCloseButton;
  engine::UiEvent<> onTryAgainButton;

  LevelCaption caption;
  engine::Label* lifesText = nullptr;
  engine::Image* lifeKept = nullptr;  // the tick over the heart: no life was taken
  // The difficulty rating of the level played.
  HardnessCard* hardness = nullptr;

 protected:
  void SetUp() override;

 private:
  engine::Routine LoseJingle();
  engine::RoutineHandle jingle_;
};

}  // namespace velvoria
