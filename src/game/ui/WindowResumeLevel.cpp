/*
 * Asks whether to resume a level and passes the answer to onAnswer. Both buttons end in Answer,
 * which neither closes the window nor acts on the choice. SetLevel builds the title from the level
 * number; the constructor calls it once title_ is set, and SetUp calls it again.
 */
#include "game/ui/WindowResumeLevel.h"

#include "game/services/Localisation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Vec2;

namespace {
constexpr Vec2 kSize{900, 860};
}  // namespace

WindowResumeLevel::WindowResumeLevel() : AnimatedWindow("WindowResumeLevel", kSize) {
  ui::AddImage(*this, "Panel", "ui_panel", kSize, {0, 0}, ui::kPanelSlice);
  title_ = &ui::AddRibbonTitle(ui::AddRibbon(*this, "Ribbon", {0, kSize.y * 0.5f - 20}), "");

  // The board waiting: a stone with a play badge at its foot.
  ui::AddImage(*this, "Stone", "stone_8", {230, 200}, {0, 175});
  auto& badge = ui::AddImage(*this, "Badge", "ui_button_round_gold", {100, 100}, {95, 115});
  ui::AddImage(badge, "Play", "ui_icon_play", {52, 52}, {3, 2});

  auto& question = ui::AddText(*this, "Question", kQuestionKey, {760, 250}, {0, -80}, 46, ui::kBody);
  question.minFontSize = 28;

  ui::AddPillButton(*this, kNoButton, "ui_button_blue", "No", {360, 140}, {-200, -320},
                    [this] { Answer(false); });
  ui::AddPillButton(*this, kResumeButton, "ui_button_gold", "Resume", {360, 140}, {200, -320},
                    [this] { Answer(true); });
  SetLevel(level_);
}

void WindowResumeLevel::SetLevel(int level) {
  level_ = level;
  title_->text = Localisation::GetString("Level") + " " + std::to_string(level);
}

void WindowResumeLevel::SetUp() {
  SetLevel(level_);  // in the language of the moment
}

void WindowResumeLevel::Answer(bool resume) {
  // A press while the window is moving is dropped, as is a second answer. answered_ is set before
  // onAnswer runs and is not cleared afterwards, so one window object gives one answer.
  if (answered_ || IsMoving()) return;
  answered_ = true;
  if (onAnswer) onAnswer(resume);
}

}  // namespace velvoria
