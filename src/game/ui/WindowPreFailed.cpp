/*
 * Builds the window once in the constructor and refreshes it in SetUp for each showing: badge,
 * video offer, height and mission rows. The video count and the start of its period are loaded in
 * Awake, and their setters write both the member and the store, so changes should go through them.
 * Presses leave through the three events; only the video press does work of its own first, because
 * the offer has to be counted.
 */
#include "game/ui/WindowPreFailed.h"

#include "engine/core/World.h"
#include "engine/ui/Components.h"
#include "game/board/GameBoard.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Localisation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Color;
using engine::Vec2;
using namespace ui;

WindowPreFailed::WindowPreFailed() : AnimatedWindow("PreFailed", {920, 1380}) {
  AddFrame(*this, "OutOfMoves", [this] { onCloseButton.Invoke(); });
  text_ = &AddText(*this, "Text", "OutOfMovesText", {760, 110}, {0, 490}, 52, kTitle);
  text_->minFontSize = 28;
  missions = &AddChild<engine::UiNode>("Missions", Vec2{860, 240});
  missions->SetLocalPosition({0, 290});

  // The extra-moves offer: the booster's picture, "+5 Moves" and the badge of boosters owned.
  auto& add = AddBareButton(*this, "AddMovesButton", "ui_button_gold", {680, 190}, {0, 20},
                            [this] { onAddBoosterButton.Invoke(); });
  AddImage(add, "Booster", "booster_extra_moves", {150, 150}, {-230, 4});
  plus5Moves = &AddPlainText(add, "Caption", {380, 110}, {60, 6}, 64, kOnGold);
  additionalMovesImage = &AddImage(add, "Badge", countBoosterSpr, {96, 96}, {300, 78});
  additionalMovesCount = &AddPlainText(*additionalMovesImage, "Count", {80, 64}, {0, 4}, 44, Color::White());
  additionalMovesCount->outline = kInk;
  additionalMovesCount->outlineWidth = 3;

  // The video offer: "+3 Moves" for a video, free.
  videoButton = &AddBareButton(*this, "VideoMovesButton", "ui_button_green", {680, 170}, {0, -200},
                               [this] { OnVideoButton(); });
  AddImage(*videoButton, "Play", "ui_icon_play", {80, 80}, {-240, 4});
  plus3Moves = &AddPlainText(*videoButton, "Caption", {380, 100}, {40, 6}, 60, Color::White());
  plus3Moves->outline = kInk;
  plus3Moves->outlineWidth = 3;
  auto& badge = AddImage(*videoButton, "Badge", "ui_button_gold", {190, 76}, {270, 70},
                         engine::SpriteSlice{60, 50, 60, 50, 0.6f});
  AddText(badge, "Free", "Free", {150, 54}, {0, 2}, 36, kOnGold);

  giveUpButton_ = &AddPillButton(*this, "GiveUpButton", "ui_button_blue", "GiveUp", {420, 150}, {0, -480},
                                 [this] { onCloseButton.Invoke(); });
  addMovesButton_ = &add;
  // Comes last because it uses the pointers set above. With the video the height is 1170 + 210 =
  // 1380, the size given to the base, and the drops give the positions used above, such as 690 -
  // 200 = 490 for the text.
  LayOut(true);
}

// Everything stands at a fixed depth below the top edge; without the video offer the give-up button
// moves up into its place and the window is that much shorter.
void WindowPreFailed::LayOut(bool withVideo) {
  constexpr float kTextDrop = 200, kMissionsDrop = 400, kAddDrop = 670, kVideoDrop = 890;
  constexpr float kGiveUpWithVideo = 1170, kGiveUpAlone = 960, kBottomMargin = 210;
  const float giveUpDrop = withVideo ? kGiveUpWithVideo : kGiveUpAlone;
  const float height = giveUpDrop + kBottomMargin;
  // Positions are measured from the window's centre, so the top edge is half the height. Without
  // the video the height is 960 + 210 = 1170 and top is 585: the extra-moves button goes to 585 -
  // 670 = -85 and give-up to 585 - 960 = -375.
  const float top = height * 0.5f;
  size.y = height;
  // AddFrame returns only the title label, so the frame's parts are looked up by name; one that is
  // not found is skipped.
  if (auto* panel = dynamic_cast<engine::UiNode*>(Find("Panel"))) panel->size.y = height;
  if (auto* ribbon = dynamic_cast<engine::UiNode*>(Find("Ribbon"))) ribbon->SetLocalPosition({0, top - 20});
  if (auto* close = dynamic_cast<engine::UiNode*>(Find(std::string(Name()) + "Close")))
    close->SetLocalPosition({close->LocalPosition().x, top - 40});
  text_->SetLocalPosition({0, top - kTextDrop});
  missions->SetLocalPosition({0, top - kMissionsDrop});
  addMovesButton_->SetLocalPosition({0, top - kAddDrop});
  videoButton->SetLocalPosition({0, top - kVideoDrop});
  giveUpButton_->SetLocalPosition({0, top - giveUpDrop});
}

void WindowPreFailed::Awake() {
  AnimatedWindow::Awake();
  const GameStore store = GameStore::Active();
  videoMovesUsed = store.ReadInt(StoreKeys::VideoMovesUsed);
  videoMovesShownDateTime = store.ReadTicks(StoreKeys::VideoMovesShownDateTime);
}

void WindowPreFailed::OnEnable() {
  PlayerDataManager::BoosterCountChanged.Subscribe(this, &WindowPreFailed::OnBoosterCountChanged);
}

void WindowPreFailed::OnDisable() {
  PlayerDataManager::BoosterCountChanged.Unsubscribe(this, &WindowPreFailed::OnBoosterCountChanged);
}

// Takes the lives manager's clock when there is one, otherwise the system clock, in the same 100
// ns ticks as videoMovesResetTime.
std::int64_t WindowPreFailed::Now() const {
  if (LifesManager* lives = LifesManager::Instance) return lives->GetClock().Now();
  return engine::SystemClock().Now();
}

void WindowPreFailed::SetVideoMovesUsed(int used) {
  videoMovesUsed = used < 0 ? 0 : used;
  GameStore::Active().WriteInt(StoreKeys::VideoMovesUsed, videoMovesUsed);
}

void WindowPreFailed::SetVideoMovesShownDateTime(std::int64_t moment) {
  videoMovesShownDateTime = moment;
  GameStore::Active().WriteTicks(StoreKeys::VideoMovesShownDateTime, moment);
}

void WindowPreFailed::ShowWindow(WinAnimDirection direction) {
  AnimatedWindow::ShowWindow(direction);
  isActive_ = true;
}

void WindowPreFailed::HideWindow(WinAnimDirection direction) {
  AnimatedWindow::HideWindow(direction);
  isActive_ = false;
}

void WindowPreFailed::OnBoosterCountChanged(int, BoosterType type) {
  if (type == BoosterType::ADDITIONLA_MOVES) RefreshBadge();
}

// With no booster left the badge becomes the plus picture and its number is emptied rather than
// showing 0.
void WindowPreFailed::RefreshBadge() {
  const int count = PlayerDataManager::AdditionalMoves();
  additionalMovesImage->sprite = count <= 0 ? plusBoosterSpr : countBoosterSpr;
  additionalMovesCount->text = count <= 0 ? std::string() : std::to_string(count);
}

void WindowPreFailed::SetUp() {
  videoButtonPressed = false;
  // The period runs from its first use: after a first use at tick T, the count is cleared at the
  // first showing from T + 180,000,000,000 on. This must come before the videoMovesPerDay test
  // below, or a used-up offer would stay hidden for one more showing.
  if (Now() - videoMovesShownDateTime >= videoMovesResetTime) SetVideoMovesUsed(0);
  RefreshBadge();
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  // Needs an ads manager, a loaded video and uses left: with 5 a day, a count of 4 still shows the
  // button and 5 hides it.
  videoButton->SetActive(ads && ads->IsRewardedVideoLoaded() && videoMovesUsed < videoMovesPerDay);
  LayOut(videoButton->ActiveSelf());
  BuildMissionRows();
  const std::string moves = Localisation::GetString("Moves");
  plus5Moves->text = "+5 " + moves;
  plus3Moves->text = "+3 " + moves;
}

void WindowPreFailed::BuildMissionRows() {
  // Runs from the last child down, so the indices still to visit stay valid even if a destroyed
  // child leaves the list at once.
  for (std::size_t i = missions->ChildCount(); i-- > 0;) missions->Child(i).Destroy();
  GameBoard* board = GameBoard::Instance;
  if (!board || !board->IsBuilt()) return;
  const std::vector<MissionTarget> rows =
      MissionProgressRows(board->LevelRecord(), board->CurrentMissionType(), board->Missions().MissionInfo(),
                          board->Score(), sprites);
  const float width = 240.0f;
  // Centres the cards on the holder: three stand at -240, 0 and 240, two at -120 and 120. With no
  // rows the value goes unused, since the loop does not run.
  const float first = -0.5f * width * float(rows.size() - 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MissionTarget& row = rows[i];
    auto& card = AddImage(*missions, "MissionRow" + std::to_string(i + 1), "ui_row", {220, 230},
                          {first + width * float(i), 0}, kRowSlice);
    auto& icon = AddImage(card, "Icon", "", {110, 110}, {0, 30});
    auto& resize = icon.AddChild<engine::ResizableImage>();
    resize.imageHeight = 110;
    resize.SetSprite(row.sprite);
    // A row without a sprite keeps its count, and its icon is made transparent so that no blank
    // picture shows.
    if (row.sprite.empty()) icon.color = Color::Clear();
    auto& count = AddPlainText(card, "Count", {200, 60}, {0, -70}, 44, row.Complete() ? kGold : kTitle);
    count.text = row.Text();
    count.outline = kInk;
    count.outlineWidth = 3;
    if (row.Complete()) AddImage(card, "Done", "ui_icon_check", {64, 64}, {75, 80});
  }
}

void WindowPreFailed::OnVideoButton() {
  if (videoButtonPressed) return;
  videoButtonPressed = true;
  // Counted and stored before the video is asked for, so the use stands whatever becomes of the
  // video. The setter changes videoMovesUsed, so the test below sees the new value: only the step
  // from 0 to 1 starts a period, and later uses leave its start alone.
  SetVideoMovesUsed(videoMovesUsed + 1);
  if (videoMovesUsed == 1) SetVideoMovesShownDateTime(Now());
  onWatchVideoButton.Invoke();
}

}  // namespace velvoria
