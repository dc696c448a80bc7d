#pragma once
// The help book: seven pages, each a picture and its text (the merge, chains, special stones, combining
// them, blockers, the goal and lives, boosters), turned with next and previous buttons that wrap around.
// The page is kept while the scene lives, so the book opens where it was closed.

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class WindowHelp : public AnimatedWindow {
 public:
  WindowHelp();
  std::string_view ClassName() const override { return "WindowHelp"; }

  // The close and OK buttons, bound by the scene to its menu's CloseCurrentWindow.
  engine::UiEvent<> onCloseButton;

  void OnNextButton();
  void OnPreviousButton();

  LocalisedLabel* tutorialText = nullptr;
  engine::Label* pageslText = nullptr;
  std::array<engine::Image*, 7> images{};  // image1 ... image7
  int pageNumber = 1;
  int pagesCount = 7;

  // Shows page `pageNumber`: the counter, its picture alone and its text; a number outside 1 to 7 hides
  // every picture and keeps the text.
  void ShowPage();

 protected:
  void SetUp() override { ShowPage(); }
};

}  // namespace velvoria
