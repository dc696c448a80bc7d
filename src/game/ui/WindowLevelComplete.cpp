/*
 * Builds the window once in the constructor and refills it in SetUp, which looks up the level's
 * record, copies it into levelInfo and then writes the caption, scores, mission cards and stars
 * from it. The constructor leaves the stars hidden, and only StarSequence shows them, through
 * ShowStar, by comparing the static Score with the record's three thresholds. Score must therefore
 * be set before SetUp runs. The buttons only raise events, which are handled outside the window.
 */
#include "game/ui/WindowLevelComplete.h"

#include "engine/anim/Components.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Vec2;
using namespace ui;

namespace {

// Card centres lie 260 apart and cards are 230 wide, which leaves a gap of 30. SetUp takes the
// middle entry as the centre of the row when fewer cards show.
constexpr float kSlotX[] = {-260.0f, 0.0f, 260.0f};
constexpr float kSlotY = -45.0f;

}  // namespace

WindowLevelComplete::WindowLevelComplete() : AnimatedWindow("LevelComplete", {920, 1640}) {
  AddFrame(*this, "LevelComplete", [this] { onCloseButton.Invoke(); });
  caption.Build(*this, {0, 630});

  // The stars over their dark slots, the middle one larger and higher.
  struct Place {
    Vec2 at;
    float size;
  };
  const Place places[] = {{{-250, 400}, 210}, {{0, 450}, 260}, {{250, 400}, 210}};
  // Addresses of the member pointers, so that one loop can fill star1, star2 and star3. The slot
  // image stays visible throughout, so a star not won leaves its empty slot on view.
  engine::Image** stars[] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    AddImage(*this, "StarSlot" + n, "ui_reward_star_empty", {places[i].size, places[i].size}, places[i].at);
    *stars[i] =
        &AddImage(*this, "Star" + n, "ui_reward_star", {places[i].size, places[i].size}, places[i].at);
    (*stars[i])->visible = false;
  }

  score = &AddPlainText(*this, "Score", {760, 80}, {0, 230}, 56, kTitle);
  highScore = &AddPlainText(*this, "HighScore", {760, 70}, {0, 155}, 44, kBody);

  // Three mission slots, each a card with the target's picture and its count.
  for (int k = 0; k < 3; ++k) {
    auto& slot = AddImage(*this, "MissionSlot" + std::to_string(k + 1), "ui_row", {230, 230},
                          {kSlotX[k], kSlotY}, kRowSlice);
    auto& icon = AddImage(slot, "Icon", "", {120, 120}, {0, 30});
    icon.fillWithoutSprite = false;  // a target without a picture leaves the card plain
    // The nesting is card, Icon, then this image. SetUp climbs two parents from missionImage to
    // reach the card, so another level in between would make it hide and move the wrong node.
    missionImage[k] = &icon.AddChild<engine::ResizableImage>();
    missionImage[k]->imageHeight = 120;
    missionCount[k] = &AddPlainText(slot, "Count", {210, 60}, {0, -70}, 44, kGold);
    missionCount[k]->outline = kInk;
    missionCount[k]->outlineWidth = 3;
    AddImage(slot, "Done", "ui_icon_check", {64, 64}, {80, 80});
  }

  AddPillButton(*this, "CompleteToMap", "ui_button_blue", "ToMap", {360, 150}, {-210, -650},
                [this] { onCloseButton.Invoke(); });
  AddPillButton(*this, "CompleteNext", "ui_button_green", "Next", {360, 150}, {210, -650},
                [this] { onNextButton.Invoke(); });
  // How hard the level was: the player's rating and what the level's ratings say.
  hardness = &AddChild<HardnessCard>("Complete");
  hardness->SetLocalPosition({0, -357});
}

// The flag changes after the base call, so code that runs inside that call still reads the old
// value from IsActive.
void WindowLevelComplete::ShowWindow(WinAnimDirection direction) {
  AnimatedWindow::ShowWindow(direction);
  isActive_ = true;
}

void WindowLevelComplete::HideWindow(WinAnimDirection direction) {
  AnimatedWindow::HideWindow(direction);
  isActive_ = false;
}

void WindowLevelComplete::SetUp() {
  // The record of the level played: as the board read it (also a level file's), else read again.
  GameBoard* board = GameBoard::Instance;
  const bool played = board && board->IsBuilt();
  const int level = played ? board->LevelNumber() : LevelOptions::Level();
  const LevelInfo* record = played ? &board->LevelRecord() : LevelCatalogue::Default().Find(level);
  // A copy, so the window's record does not depend on the board or the catalogue keeping theirs.
  levelInfo = record ? std::optional<LevelInfo>(*record) : std::nullopt;
  hardness->Open(level);
  // Without a record only the rating card has been opened; the caption, scores, cards and stars
  // stay as they were and no star sequence starts.
  if (!levelInfo) return;

  caption.Set(levelInfo->Hardness, level);
  score->text = Localisation::GetString("Score") + " " + std::to_string(Score);
  highScore->text =
      Localisation::GetString("HighScore") + " " + std::to_string(PlayerDataManager::GetLevelScore(level));

  // Mission progress is taken from the board's own score whenever a board exists; Score stands in
  // only when there is none.
  const int boardScore = board ? board->Score() : Score;
  const auto slots = CompletedMissionSlots(*levelInfo, boardScore, sprites);
  for (int k = 0; k < 3; ++k) {
    engine::Node* slot = missionImage[k]->Parent()->Parent();
    if (!slots[k]) {
      // Hidden by its icon's parent; never shown again by this window.
      slot->SetActive(false);
      continue;
    }
    missionImage[k]->SetSprite(slots[k]->sprite);
    missionCount[k]->text = slots[k]->Text();
  }

  // The slots left showing share the row evenly.
  std::vector<engine::Node*> shown;
  for (engine::ResizableImage* image : missionImage)
    if (engine::Node* slot = image->Parent()->Parent(); slot->ActiveSelf()) shown.push_back(slot);
  // Offsets are centred on the middle slot: one card stands at 0, two at -130 and 130, three at
  // -260, 0 and 260. With no card left the loop does not run, so the unsigned size minus one is
  // never evaluated.
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->SetLocalPosition({kSlotX[1] + (float(i) - 0.5f * float(shown.size() - 1)) * 260.0f, kSlotY});

  // The earlier sequence is stopped before the stars are hidden; left running, it could show a
  // star again in the middle of the new one.
  StopRoutine(stars_);
  for (engine::Image* star : {star1, star2, star3}) star->visible = false;
  stars_ = StartRoutine(StarSequence(levelInfo->Star1, levelInfo->Star2, levelInfo->Star3));
}

// Each star won gets a new ScaleAnimation child, which animates its appearance; a star not won is
// only kept hidden.
void WindowLevelComplete::ShowStar(engine::Image& star, bool won) {
  star.visible = won;
  if (won) star.AddChild<engine::ScaleAnimation>();
}

engine::Routine WindowLevelComplete::StarSequence(int star1Score, int star2Score, int star3Score) {
  // Copied at the start because Score is static and could change during the waits. Thresholds are
  // inclusive: with 1000, 2000 and 3000, a score of 2000 wins two stars. The stars are decided at
  // 0.5, 1.0 and 1.5 seconds, and the waits run in full however many are won, so StarsPlaying
  // holds for about 2.15 seconds.
  const int won = Score;
  co_await engine::Wait(0.5f);
  ShowStar(*star1, won >= star1Score);
  co_await engine::Wait(0.25f);
  SoundManager::Play(&SoundManager::start1);
  co_await engine::Wait(0.25f);
  ShowStar(*star2, won >= star2Score);
  co_await engine::Wait(0.25f);
  if (won >= star2Score) SoundManager::Play(&SoundManager::start2);
  co_await engine::Wait(0.25f);
  ShowStar(*star3, won >= star3Score);
  co_await engine::Wait(0.25f);
  if (won >= star3Score) SoundManager::Play(&SoundManager::start3);
  co_await engine::Wait(0.4f);
}

}  // namespace velvoria
