/*
 * Shows one help page at a time from seven pictures created up front and one text label whose key
 * changes. The next and previous handlers only move pageNumber, with wrap-around, and leave the
 * drawing to ShowPage(). The constructor and SetUp() call it too, so the widgets follow the stored
 * page.
 */
#include "game/ui/WindowHelp.h"

#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowHelp::WindowHelp() : AnimatedWindow("Help", {940, 1460}) {
  AddFrame(*this, "HowToPlay", [this] { onCloseButton.Invoke(); });
  auto& frame = AddImage(*this, "PictureFrame", "ui_row", {820, 480}, {0, 330}, kRowSlice);
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i + 1);
    // All pictures share one place in the frame, so they start inactive and ShowPage() activates
    // one.
    images[i] = &AddPicture(frame, "Image" + n, "help_" + n, {780, 440}, {0, 0});
    images[i]->SetActive(false);
  }
  tutorialText = &AddText(*this, "TutorialText", "Help1", {800, 330}, {0, -110}, 50, kBody);
  tutorialText->minFontSize = 28;
  pageslText = &AddPlainText(*this, "PagesText", {220, 90}, {0, -370}, 52, kTitle);
  AddIconButton(*this, "HelpPrevious", "ui_button_round", "ui_icon_arrow", 130, {-300, -370}, 90,
                [this] { OnPreviousButton(); });
  AddIconButton(*this, "HelpNext", "ui_button_round", "ui_icon_arrow", 130, {300, -370}, -90,
                [this] { OnNextButton(); });
  AddPillButton(*this, "HelpOk", "ui_button_green", "OK", {360, 150}, {0, -580},
                [this] { onCloseButton.Invoke(); });
  // Comes after the widgets are built, since ShowPage() uses every image and both labels.
  ShowPage();
}

void WindowHelp::ShowPage() {
  pageslText->text = std::to_string(pageNumber) + "/" + std::to_string(pagesCount);
  for (engine::Image* image : images) image->SetActive(false);
  // Guards the array index below: pages count from 1, images from 0, so page 7 uses images[6].
  if (pageNumber < 1 || pageNumber > 7) return;
  images[pageNumber - 1]->SetActive(true);
  tutorialText->SetKey("Help" + std::to_string(pageNumber));
}

void WindowHelp::OnNextButton() {
  // Page 7 of 7 goes to 1. The >= also brings a number beyond pagesCount back to the first page.
  pageNumber = pageNumber >= pagesCount ? 1 : pageNumber + 1;
  ShowPage();
}

void WindowHelp::OnPreviousButton() {
  // Page 1, or any lower number, goes to the last page.
  pageNumber = pageNumber <= 1 ? pagesCount : pageNumber - 1;
  ShowPage();
}

}  // namespace velvoria
