#include "game/ui/WindowLevelFailed.h"

#include "game/board/GameBoard.h"
#include "game/model/LevelOptions.h"
#include "game/model/LevelsDataManager.h"
#include "game/progress/LifesManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowLevelFailed::WindowLevelFailed() : AnimatedWindow("LevelFailed", {900, 1160}) {
  AddFrame(*this, "LevelFailed", [this] { onCloseButton.Invoke(); });
  caption.Build(*this, {0, 400});
  auto& text = AddText(*this, "Text", "LevelFailedText", {760, 150}, {0, 250}, 50, kBody);
  text.minFontSize = 28;
  AddImage(*this, "Heart", "ui_heart", {300, 300}, {0, -10});
  lifesText = &AddPlainText(*this, "LifesText", {240, 150}, {0, 0}, 96, engine::Color::White());
  lifesText->outline = kInk;
  lifesText->outlineWidth = 5;
  lifesText->richText = true;
  lifeKept = &AddImage(*this, "LifeKept", "ui_icon_check", {150, 150}, {0, 0});
  lifeKept->SetActive(false);
  AddPillButton(*this, "FailedToMap", "ui_button_blue", "ToMap", {360, 150}, {-210, -400},
                [this] { onCloseButton.Invoke(); });
  AddPillButton(*this, "FailedTryAgain", "ui_button_green", "TryAgain", {360, 150}, {210, -400},
                [this] { onTryAgainButton.Invoke(); });
}

void WindowLevelFailed::SetUp() {
  StopRoutine(jingle_);
  jingle_ = StartRoutine(LoseJingle());
  const GameBoard* board = GameBoard::Instance;
  if (board && board->IsBuilt()) {
    caption.Set(board->LevelRecord().Hardness, board->LevelNumber());
  } else if (std::optional<LevelInfo> info = LevelsDataManager::GetLevelInfo(LevelOptions::Level())) {
    caption.Set(info->Hardness, LevelOptions::Level());
  }
  const bool unlimited = LifesManager::Instance && LifesManager::Instance->UnlimitedLifes();
  // A level that ended before its first move was not started and took no life.
  const bool kept = !unlimited && board && board->IsBuilt() && board->FirstMove();
  lifesText->text = unlimited ? "<size=150%>\u221E" : kept ? "" : "-1";
  lifeKept->SetActive(kept);
}

engine::Routine WindowLevelFailed::LoseJingle() {
  co_await engine::Wait(0.1);
  if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
  co_await engine::Wait(0.3);
  SoundManager::Play(&SoundManager::Lose);
}

}  // namespace velvoria
