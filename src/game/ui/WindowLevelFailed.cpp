/*
 * Lays out the lost-level window once, then on each SetUp restarts the jingle, opens the rating
 * card for the level and decides what the heart shows. The level and its difficulty come from a
 * built board if there is one, otherwise from LevelOptions and the catalogue. The heart has three
 * outcomes, which lifesText and lifeKept express together, so the two must be set as a pair.
 */
#include "game/ui/WindowLevelFailed.h"

#include "game/board/GameBoard.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"
#include "game/progress/LifesManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowLevelFailed::WindowLevelFailed() : AnimatedWindow("LevelFailed", {900, 1280}) {
  AddFrame(*this, "LevelFailed", [this] { onCloseButton.Invoke(); });
  caption.Build(*this, {0, 470});
  auto& text = AddText(*this, "Text", "LevelFailedText", {760, 130}, {0, 360}, 50, kBody);
  text.minFontSize = 28;
  AddImage(*this, "Heart", "ui_heart", {210, 210}, {0, 185});
  lifesText = &AddPlainText(*this, "LifesText", {180, 110}, {0, 192}, 72, engine::Color::White());
  lifesText->outline = kInk;
  lifesText->outlineWidth = 4;
  // Needed for the size tag that SetUp puts in front of the infinity sign; as plain text the tag
  // itself would be shown.
  lifesText->richText = true;
  lifeKept = &AddImage(*this, "LifeKept", "ui_icon_check", {110, 110}, {0, 190});
  lifeKept->SetActive(false);
  AddPillButton(*this, "FailedToMap", "ui_button_blue", "ToMap", {360, 150}, {-210, -425},
                [this] { onCloseButton.Invoke(); });
  AddPillButton(*this, "FailedTryAgain", "ui_button_green", "TryAgain", {360, 150}, {210, -425},
                [this] { onTryAgainButton.Invoke(); });
  // How hard the level was: the player's rating and what the level's ratings say. The window stays
  // short enough to leave the lives-and-gold panel above it room.
  hardness = &AddChild<HardnessCard>("Failed");
  hardness->SetLocalPosition({0, -115});
}

void WindowLevelFailed::SetUp() {
  // Stopping the previous run first keeps two jingles from overlapping when the window is set up
  // again.
  StopRoutine(jingle_);
  jingle_ = StartRoutine(LoseJingle());
  const GameBoard* board = GameBoard::Instance;
  const int level = board && board->IsBuilt() ? board->LevelNumber() : LevelOptions::Level();
  hardness->Open(level);
  // If there is no built board and the catalogue has no difficulty for the level, the caption
  // keeps what it had.
  if (board && board->IsBuilt()) {
    caption.Set(board->LevelRecord().Hardness, level);
  } else if (std::optional<LevelHardness> hardness =
                 LevelCatalogue::Default().Hardness(LevelOptions::Level())) {
    caption.Set(*hardness, LevelOptions::Level());
  }
  const bool unlimited = LifesManager::Instance && LifesManager::Instance->UnlimitedLifes();
  // A level that ended before its first move was not started and took no life.
  const bool kept = !unlimited && board && board->IsBuilt() && board->FirstMove();
  // Unlimited lives come first, since kept is false while they last. Otherwise a built board still
  // waiting for its first move gives an empty text, leaving the heart to the tick, and every other
  // case gives "-1", including having no board.
  lifesText->text = unlimited ? "<size=150%>\u221E" : kept ? "" : "-1";
  lifeKept->SetActive(kept);
}

// The music stops after 0.1 seconds and the losing sound starts 0.3 seconds later, so the sound
// does not play over the music.
engine::Routine WindowLevelFailed::LoseJingle() {
  co_await engine::Wait(0.1);
  if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
  co_await engine::Wait(0.3);
  SoundManager::Play(&SoundManager::Lose);
}

}  // namespace velvoria
