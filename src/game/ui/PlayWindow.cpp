/*
 * Builds the window shown before a level and fills it for the level chosen in LevelOptions. The
 * constructor creates every part once, including the alternatives such as three headers and a lock
 * for each booster; SetUp then picks which are active and writes their texts and pictures. Booster
 * choices live in LevelOptions and stock in PlayerDataManager, so the window only mirrors them.
 * Closing, playing, booster help and the shop are passed out through callbacks.
 */
#include "game/ui/PlayWindow.h"

#include "game/daily/DailyResults.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"
#include "game/model/MissionInfo.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/MissionSlots.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

// One booster index, 0 line, 1 cross, 2 colour bomb, runs through these tables, StartBoosterType,
// StartBoosterSelected, the locks in SetUp and the three named handlers at the end. A change of
// order has to be made in all of them.
constexpr const char* kBoosterIcons[3] = {"booster_line", "booster_cross", "booster_color_bomb"};
constexpr const char* kBoosterNames[3] = {"LineBooster", "CrossBooster", "ColorBombBooster"};

}  // namespace

// `which` must be 0 to 2, as the table is read without a range check.
BoosterType StartBoosterType(int which) {
  static constexpr BoosterType kTypes[3] = {BoosterType::LINE_DESTROYERS, BoosterType::CROSSDESTROYER,
                                            BoosterType::COLOR_BOMB};
  return kTypes[which];
}

// Hands out the LevelOptions flag itself, so assigning through the reference is what selects or
// clears a booster. An index other than 0 or 1 gets the colour bomb's flag.
bool& StartBoosterSelected(int which) {
  switch (which) {
    case 0:
      return LevelOptions::LineDestroyerBooster;
    case 1:
      return LevelOptions::CrossDestroyerBooster;
    default:
      return LevelOptions::ColorBombBooster;
  }
}

PlayWindow::PlayWindow() : AnimatedWindow("PlayWindow", {940, 1320}) {
  using namespace ui;
  AddImage(*this, "Panel", "ui_panel", size, {0, 0}, kPanelSlice);
  // Three headers, one per difficulty; the set-up shows one.
  struct Header {
    // Address of the member pointer to fill, so that one loop can build the headers and store each
    // in its own member.
    engine::Image** slot;
    const char* name;
    Color tint;
  };
  const Header headers[] = {{&headerNormal, "HeaderNormal", Color::White()},
                            {&headerHard, "HeaderHard", Color::Rgb(0xFF8A7A)},
                            {&headerVeryHard, "HeaderVeryHard", Color::Rgb(0xC99BFF)}};
  for (const Header& h : headers) {
    auto& ribbon = AddRibbon(*this, h.name, {0, size.y * 0.5f - 20});
    ribbon.color = h.tint;
    // The title stays empty until SetUp, which finds the label by the name "Title".
    AddRibbonTitle(ribbon, "");
    *h.slot = &ribbon;
  }
  auto& hard = AddText(*this, "HardText", "Hard", {500, 70}, {0, 470}, 50, Color::Rgb(0xFF7E6B));
  hard.outline = kInk;
  hard.outlineWidth = 3;
  hardText = &hard;
  auto& veryHard = AddText(*this, "VeryHardText", "VeryHard", {500, 70}, {0, 470}, 50, Color::Rgb(0xD7A8FF));
  veryHard.outline = kInk;
  veryHard.outlineWidth = 3;
  veryHardText = &veryHard;
  AddIconButton(*this, "PlayWindowClose", "ui_button_round_red", "ui_icon_close", 120,
                {size.x * 0.5f - 46, size.y * 0.5f - 40}, 0, [this] {
                  // The callback is looked up at the press, so it may be set after construction or
                  // left empty. The help, play and shop callbacks work the same way.
                  if (onClose) onClose();
                });

  // Stars: empty slots with the earned stars over them.
  for (int i = 0; i < 3; ++i) {
    // Gives x = -170, 0 and 170, with the middle star larger and 30 higher than its neighbours.
    const Vec2 at{-170.0f + 170.0f * i, i == 1 ? 360.0f : 330.0f};
    const float side = i == 1 ? 170.0f : 140.0f;
    AddImage(*this, "StarSlot" + std::to_string(i + 1), "map_star_empty", {side, side}, at);
    // Added after its empty slot and at the same place, so it covers the slot when active. SetUp
    // switches only this one, and the empty star shows wherever it is off.
    stars[i] = &AddImage(*this, "Star" + std::to_string(i + 1), "map_star", {side, side}, at);
  }

  // The mission: its words, up to three targets or the score to reach.
  auto& card = AddImage(*this, "MissionCard", "ui_row", {820, 380}, {0, 60}, kRowSlice);
  missionText = &AddText(card, "MissionText", "OneStarMission", {760, 110}, {0, 110}, 46, kBody);
  missionText->minFontSize = 28;
  for (int i = 0; i < 3; ++i) {
    auto& holder = card.AddChild<engine::UiNode>("Target" + std::to_string(i + 1), Vec2{220, 200});
    // Starting places only; SetUp moves the holders in use according to how many there are.
    holder.SetLocalPosition({-240.0f + 240.0f * i, -60});
    missionTargets[i].holder = &holder;
    missionTargets[i].image = &AddImage(holder, "Image", "", {150, 130}, {0, 30});
    missionTargets[i].image->preserveAspect = true;
    auto& count = holder.AddChild<engine::Label>("Count", "", Vec2{200, 70});
    count.fontSize = 52;
    count.shrinkToFit = true;  // scripts with tall fonts need more than the box's height at full size
    count.color = kTitle;
    count.outline = kInk;
    count.outlineWidth = 4;
    count.SetLocalPosition({0, -65});
    missionTargets[i].count = &count;
  }
  auto& score = card.AddChild<engine::UiNode>("ScoreHolder", Vec2{700, 200});
  score.SetLocalPosition({0, -60});
  AddImage(score, "ScoreStar", "map_star", {120, 120}, {-200, 0});
  auto& scoreLabel = score.AddChild<engine::Label>("ScoreText", "", Vec2{420, 100});
  scoreLabel.fontSize = 72;
  scoreLabel.shrinkToFit = true;
  scoreLabel.color = Color::Rgb(0xF6C443);
  scoreLabel.outline = kInk;
  scoreLabel.outlineWidth = 4;
  scoreLabel.SetLocalPosition({70, 0});
  scoreHolder = &score;
  scoreText = &scoreLabel;

  // The start boosters.
  boostersCaption = &AddText(*this, "BoostersCaption", "ChooseBooster", {640, 70}, {-40, -200}, 46, kBody);
  boosterInfoButton =
      &AddIconButton(*this, "PlayBoosterInfo", "ui_button_round", "ui_icon_help", 86, {360, -200}, 0, [this] {
        if (onBoosterInfo) onBoosterInfo();
      });
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-260.0f + 260.0f * i, -350};
    // `i` is captured by value because the handler runs long after the loop variable is gone.
    engine::Button& button = AddIconButton(*this, kBoosterNames[i], "ui_button_round", kBoosterIcons[i], 200,
                                           at, 0, [this, i] { OnBoosterButton(i); });
    // The icon fills more of the slot than a plain icon would.
    if (auto* icon = dynamic_cast<engine::Image*>(button.Find("Icon"))) icon->size = {150, 150};
    auto& badge = AddImage(button, "State", countBoosterSpr, {86, 86}, {66, -62});
    auto& count = badge.AddChild<engine::Label>("Count", "", Vec2{80, 60});
    count.fontSize = 42;
    count.shrinkToFit = true;
    count.color = Color::White();
    count.outline = kInk;
    count.outlineWidth = 3;
    count.SetLocalPosition({0, 2});
    // The lock is a child of the window and not of the button: ShowBooster turns the button off
    // when it shows the lock, and a child would disappear along with it.
    auto& lock = AddImage(*this, std::string(kBoosterNames[i]) + "Lock", "ui_booster_locked", {200, 200}, at);
    boosters[i] = {&button, &lock, &badge, &count};
  }

  AddPillButton(*this, "PlayLevelButton", "ui_button_gold", "Play", {520, 170}, {0, -545}, [this] {
    if (onPlay) onPlay();
  });
}

// Turns on either the button or its lock, never both. An unlocked booster's badge then shows one
// of three states: a plus without stock, a tick when selected, or the number owned.
void PlayWindow::ShowBooster(int which, bool locked) {
  StartBooster& b = boosters[which];
  b.button->SetActive(!locked);
  b.lock->SetActive(locked);
  if (locked) return;
  const int count = PlayerDataManager::GetBoosterCount(StartBoosterType(which));
  // Stock is tested before the selection, so a booster with none left shows the plus even if its
  // flag is still set.
  if (count <= 0) {
    b.image->sprite = plusBoosterSpr;
    b.count->text.clear();
  } else if (StartBoosterSelected(which)) {
    b.image->sprite = checkedBoosterSpr;
    b.count->text.clear();
  } else {
    b.image->sprite = countBoosterSpr;
    b.count->text = std::to_string(count);
  }
}

// Reads the level, the date and the player's data at the time of the call, so LevelOptions must be
// set first and a change there needs another call.
void PlayWindow::SetUp() {
  const int level = LevelOptions::Level();
  // The daily level's record is the one kept in the profile for its date.
  const std::optional<DailyDate> daily = DailyDate::FromNumber(LevelOptions::DailyLevelDate);
  std::optional<LevelInfo> kept;
  if (daily) kept = DailyResults(GameStore::Active()).KeptLevel(*daily);
  // `info` may point into `kept`, so `kept` has to live as long as `info` is used. It is null when
  // the profile or the catalogue has no record, which is why later uses test it.
  const LevelInfo* info = daily ? (kept ? &*kept : nullptr) : LevelCatalogue::Default().Find(level);

  // Start boosters; a level without a record locks none.
  const bool locks[3] = {info && info->BombLineLocked, info && info->CrossLocked,
                         info && info->ColorBombLocked};
  for (int i = 0; i < 3; ++i) ShowBooster(i, locks[i]);
  const bool allLocked = locks[0] && locks[1] && locks[2];
  boostersCaption->SetKey(allLocked ? "NoBoosters" : "ChooseBooster");
  boosterInfoButton->SetActive(!allLocked);
  // The caption makes room for the info button beside it, and stands in the middle when it is hidden.
  boostersCaption->SetLocalPosition({allLocked ? 0.0f : -40.0f, -200});
  boostersCaption->size.x = allLocked ? 760.0f : 640.0f;

  // Stars by the best score.
  const int best =
      daily ? DailyResults(GameStore::Active()).Score(*daily) : PlayerDataManager::GetLevelScore(level);
  const int thresholds[3] = {info ? info->Star1 : 1, info ? info->Star2 : 1, info ? info->Star3 : 1};
  for (int i = 0; i < 3; ++i) stars[i]->SetActive(info && best >= thresholds[i]);

  // The mission and its targets, in the goal pictures of the game screen.
  const MissionSprites goals;
  // All targets go off first, so one left from an earlier set-up cannot linger; the helper below
  // turns on those the mission uses.
  for (Target& t : missionTargets) t.holder->SetActive(false);
  auto target = [this](int i, const std::string& sprite, int count) {
    // A goal with no count, or a stone number that has no picture, leaves its holder hidden and
    // out of the spread below.
    if (count <= 0 || sprite.empty()) return;
    missionTargets[i].holder->SetActive(true);
    missionTargets[i].image->sprite = sprite;
    missionTargets[i].count->text = std::to_string(count);
  };
  const IMissionInfo* mission = info ? info->MissionInfo.get() : nullptr;
  scoreHolder->SetActive(mission == nullptr);
  // The casts find the mission's concrete type, since each type has its own count getters. A level
  // without mission shows the score for one star in place of the targets.
  if (!mission) {
    missionText->SetKey("OneStarMission");
    scoreText->text = std::to_string(info ? info->Star1 : 0);
  } else if (auto* m = dynamic_cast<const MissionInfoSubstrate*>(mission)) {
    missionText->SetKey("SubstratesMission");
    target(0, goals.substrateSprite, m->SubstrateCount());
  } else if (auto* m = dynamic_cast<const MissionInfoFreeBees*>(mission)) {
    missionText->SetKey("ButterfliesMission");
    target(0, goals.beeSprite, m->BeesCount());
  } else if (auto* m = dynamic_cast<const MissionInfoCollectItems*>(mission)) {
    missionText->SetKey("CollectMission");
    target(0, goals.collectItem1Sprite, m->Item1Count());
    target(1, goals.collectItem2Sprite, m->Item2Count());
    target(2, goals.collectItem3Sprite, m->Item3Count());
  } else if (auto* m = dynamic_cast<const MissionInfoCollectBoosters*>(mission)) {
    missionText->SetKey("TriggerSpecialMission");
    target(0, goals.bombSprite, m->BombsCount());
    target(1, goals.lineDestroyerSprite, m->LineDestroyerCount());
  } else if (auto* m = dynamic_cast<const MissionInfoDragItems*>(mission)) {
    missionText->SetKey("DrugMission");
    target(0, goals.dragItemSprite, m->ItemsCount());
  } else if (auto* m = dynamic_cast<const MissionInfoCollectNumbers*>(mission)) {
    missionText->SetKey("DestroyRunesMission");
    target(0, goals.StoneSprite(m->CollectNumbers1().Number), m->CollectNumbers1().Count);
    target(1, goals.StoneSprite(m->CollectNumbers2().Number), m->CollectNumbers2().Count);
    target(2, goals.StoneSprite(m->CollectNumbers3().Number), m->CollectNumbers3().Count);
  }
  // Targets spread over the card by how many there are.
  int shown = 0;
  for (const Target& t : missionTargets) shown += t.holder->ActiveSelf() ? 1 : 0;
  int slot = 0;
  for (const Target& t : missionTargets) {
    if (!t.holder->ActiveSelf()) continue;
    // `slot` counts shown targets only, so a hidden one leaves no gap. One target stands at x = 0,
    // two at -120 and 120, three at -240, 0 and 240.
    t.holder->SetLocalPosition({(slot - (shown - 1) * 0.5f) * 240.0f, -60});
    ++slot;
  }

  // The header of the difficulty.
  const LevelHardness hardness = info ? info->Hardness : LevelHardness::NORMAL;
  const std::string title = daily ? Localisation::GetString("DailyLevel") + " " + daily->Text()
                                  : Localisation::GetString("Level") + " " + std::to_string(level);
  const bool isHard = hardness == LevelHardness::HARD, isVeryHard = hardness == LevelHardness::VERY_HARD;
  // The normal header covers everything that is neither hard nor very hard, so exactly one of the
  // three is active.
  headerNormal->SetActive(!isHard && !isVeryHard);
  headerHard->SetActive(isHard);
  headerVeryHard->SetActive(isVeryHard);
  hardText->SetActive(isHard);
  veryHardText->SetActive(isVeryHard);
  // All three headers get the title, including the hidden ones, so the text does not depend on
  // which was chosen above.
  for (engine::Image* header : {headerNormal, headerHard, headerVeryHard})
    if (auto* label = dynamic_cast<engine::Label*>(header->Find("Title"))) label->text = title;
}

// Toggles one start booster. The stock is read afresh at each press, and selecting only sets the
// flag and the badge; the number owned is not lowered here.
void PlayWindow::OnBoosterButton(int which) {
  const int count = PlayerDataManager::GetBoosterCount(StartBoosterType(which));
  bool& selected = StartBoosterSelected(which);
  StartBooster& b = boosters[which];
  if (!selected && count > 0) {
    selected = true;
    b.image->sprite = checkedBoosterSpr;
    b.count->text.clear();
  } else if (selected) {
    // Clearing the choice brings back the number, which the tick had replaced. This branch does
    // not look at the stock, so a choice can always be undone.
    selected = false;
    b.image->sprite = countBoosterSpr;
    b.count->text = std::to_string(count);
  } else if (count == 0) {
    // Reached only when the booster is not selected and none is owned: the press then asks for the
    // shop with this booster's type.
    if (onBoosterShop) onBoosterShop(StartBoosterType(which));
  }
}

// The three named handlers do the same as a press on the matching button, whose own callback calls
// OnBoosterButton with its index.
void PlayWindow::OnLineBoosterButton() {
  OnBoosterButton(0);
}
void PlayWindow::OnCrossBoosterButton() {
  OnBoosterButton(1);
}
void PlayWindow::OnColorBombBoosterButton() {
  OnBoosterButton(2);
}

}  // namespace velvoria
