/*
 * Supplies the building blocks of the meta-game windows: functions that add ready-styled nodes to
 * a parent, functions that turn rewards into sprite names and texts, and thin wrappers round the
 * scene menu, ads, sound, clock and analytics. The file holds no state of its own; managers and
 * the menu are looked up at each call, and most wrappers do nothing or return a fallback when one
 * is absent. Some pieces find each other by node name, so "Panel" and "FillMask" must keep their
 * names.
 */
#include "game/ui/MetaWindowParts.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LifesManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/GoldCointsText.h"

namespace velvoria::MetaUi {

using engine::Vec2;

engine::Image& AddPicture(engine::Node& parent, const std::string& name, const std::string& sprite, Vec2 size,
                          Vec2 at, std::optional<engine::SpriteSlice> slice) {
  return ui::AddImage(parent, name, sprite, size, at, slice);
}

LocalisedLabel& AddWords(engine::Node& parent, const std::string& name, const std::string& key, Vec2 size,
                         Vec2 at, float fontSize, engine::Color colour) {
  LocalisedLabel& label = ui::AddText(parent, name, key, size, at, fontSize, colour);
  // The minimum may not exceed the starting size: 40 can shrink to 24, while 20 stays at 20.
  label.minFontSize = std::min(24.0f, fontSize);
  return label;
}

engine::Label& AddNumber(engine::Node& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
                         engine::Color colour) {
  auto& label = parent.AddChild<engine::Label>(name, "", size);
  label.fontSize = fontSize;
  label.color = colour;
  label.shrinkToFit = true;
  label.outline = kInk;
  label.outlineWidth = 3;
  label.SetLocalPosition(at);
  return label;
}

engine::Button& AddPill(engine::Node& parent, const std::string& name, const std::string& sprite,
                        const std::string& key, Vec2 size, Vec2 at, std::function<void()> action) {
  // This branch returns, so `action` is moved only once on either path.
  if (!key.empty()) return ui::AddPillButton(parent, name, sprite, key, size, at, std::move(action));
  engine::Button& button = AddAnimatedButton(parent, name, sprite, size, std::move(action));
  button.slice = kButtonSlice;
  button.disabledSprite = "ui_button_disabled";
  button.SetLocalPosition(at);
  return button;
}

engine::Button& AddRoundButton(engine::Node& parent, const std::string& name, const std::string& base,
                               const std::string& icon, float diameter, Vec2 at,
                               std::function<void()> action) {
  return ui::AddIconButton(parent, name, base, icon, diameter, at, 0, std::move(action));
}

void AddWindowFrame(AnimatedWindow& window, const std::string& titleKey) {
  // The callback holds a reference to the window, so the close button must not outlive it.
  ui::AddFrame(window, titleKey, [&window] { CloseThroughStack(window); });
}

void AddPopupFrame(AnimatedWindow& window, const std::string& titleKey) {
  // AddGoldBalance looks this node up by its name to hang the plate on it.
  AddPicture(window, "Panel", "ui_panel", window.size, {0, 0}, kPanelSlice);
  ui::AddRibbonTitle(ui::AddRibbon(window, "Ribbon", {0, window.size.y * 0.5f - 20}), titleKey);
}

engine::Image& AddBar(engine::Node& parent, const std::string& name, Vec2 size, Vec2 at) {
  auto& track = AddPicture(parent, name, "ui_slider_track", size, at, kGrooveSlice);
  // The fill is drawn at the track's full size and shown through a mask as wide as the share, so its
  // rounded left end shows from the smallest share on (a fill this narrow could not be nine-sliced).
  auto& mask = track.AddChild<engine::UiNode>("FillMask", size);
  // Pinned by its left middle, the mask keeps its left edge in place when SetBar changes its
  // width. It starts at full size, so a new bar looks full until SetBar is called.
  mask.anchor = mask.pivot = {0.0f, 0.5f};
  mask.masksChildren = true;
  auto& fill = AddPicture(mask, "Fill", "ui_slider_fill", size, {0, 0}, kGrooveSlice);
  // Pinned to the mask's left edge and kept at full width, so a narrower mask cuts off the right
  // end and does not shift or squeeze the fill.
  fill.anchor = fill.pivot = {0.0f, 0.5f};
  return track;
}

engine::UiNode& AddGoldBalance(AnimatedWindow& window) {
  engine::Node* panel = window.Find("Panel");
  // A window without a "Panel" carries the plate itself. Add the frame first, or the plate hangs
  // from the window and not from its panel.
  engine::Node& holder = panel ? *panel : static_cast<engine::Node&>(window);
  auto& plate = AddPicture(holder, "GoldBalance", "ui_counter_plate", {300, 96}, {0, 0});
  plate.slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
  plate.anchor = {0.5f, 0.0f};  // centred on the panel's bottom edge, which follows the panel's height
  AddPicture(plate, "Coin", "reward_gold", {84, 84}, {-100, 2});
  auto& count = plate.AddChild<GoldCointsText>("GoldBalanceCount", Vec2{180, 70});
  count.fontSize = 50;
  count.shrinkToFit = true;
  count.color = kGold;
  count.outline = kInk;
  count.outlineWidth = 3;
  count.SetLocalPosition({40, 2});
  return plate;
}

void SetBar(engine::Image& bar, float share) {
  // The width is taken from the track, not from the mask's present width, so repeated calls do not
  // add up. On a 400-wide bar 0.25 gives 100, while 1.5 gives 400 and -0.2 gives 0. An image
  // without a "FillMask" is left alone.
  if (auto* mask = dynamic_cast<engine::UiNode*>(bar.Find("FillMask")))
    mask->size.x = bar.size.x * std::clamp(share, 0.0f, 1.0f);
}

std::string RewardSprite(const PlayerReward& reward, bool goldBySize) {
  switch (reward.type) {
    case RewardType::GOLD:
      // The larger pile needs both the flag and a count of 9 or more; 8, or any count without the
      // flag, gives the plain coin picture.
      return goldBySize && reward.count >= 9 ? "reward_gold_many" : "reward_gold";
    case RewardType::LIFES:
      return "reward_life";
    case RewardType::LIFES_UNLIM:
      return "reward_life_unlim";
    case RewardType::EXTRA_MOVES:
      return "booster_extra_moves";
    case RewardType::POWER_HIT:
      return "booster_power_hit";
    case RewardType::REPLACE:
      return "booster_replace";
    case RewardType::DESTROY_ONE_TYPE:
      return "booster_meteor";
    case RewardType::MERGE_ONE_TYPE:
      return "booster_merge_one_type";
    case RewardType::LINE_DESTROYER:
      return "booster_line";
    case RewardType::CROSS_DESTROYER:
      return "booster_cross";
    case RewardType::COLOR_BOMB:
      return "booster_color_bomb";
  }
  // Reached by a value that matches no case: the switch has no default, so a new reward kind shows
  // as gold until it gets a case.
  return "reward_gold";
}

// Uses the same sprite names as the booster cases of RewardSprite, so a booster looks alike as a
// reward and in a shop; change the two together.
std::string BoosterSprite(BoosterType type) {
  switch (type) {
    case BoosterType::ADDITIONLA_MOVES:
      return "booster_extra_moves";
    case BoosterType::POWER_HIT:
      return "booster_power_hit";
    case BoosterType::REPLACE:
      return "booster_replace";
    case BoosterType::DESTROY_ONE_TYPE:
      return "booster_meteor";
    case BoosterType::MERGE_ONE_TYPE:
      return "booster_merge_one_type";
    case BoosterType::LINE_DESTROYERS:
      return "booster_line";
    case BoosterType::CROSSDESTROYER:
      return "booster_cross";
    case BoosterType::COLOR_BOMB:
      return "booster_color_bomb";
  }
  return "booster_power_hit";
}

std::string RewardText(const PlayerReward& reward) {
  // The count of unlimited lives is read as hours here but as minutes in QuestRewardText. A
  // quest's 120 passed to this function would read as 120 hours.
  if (reward.type == RewardType::LIFES_UNLIM)
    return std::to_string(reward.count) + Localisation::GetString("Hours");
  return "x" + std::to_string(reward.count);
}

// Unlimited lives get no time unit here: a count of 2 gives "x2".
std::string ChestRewardText(const PlayerReward& reward) {
  return (reward.type == RewardType::GOLD ? "+" : "x") + std::to_string(reward.count);
}

// Before a time, any mark other than "+" is dropped: 90 minutes give "1h 30m" with "x" and "+1h
// 30m" with "+".
std::string QuestRewardText(const PlayerReward& reward, const std::string& mark) {
  // Listed like the stars rewards' "2h"; added with its plus: "+30m".
  if (reward.type == RewardType::LIFES_UNLIM) return (mark == "+" ? mark : "") + MinutesText(reward.count);
  return mark + std::to_string(reward.count);
}

std::string MinutesText(int minutes) {
  // A negative duration counts as zero and reads "0m".
  minutes = std::max(0, minutes);
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  std::string text;
  if (hours > 0) text = std::to_string(hours) + Localisation::GetString("Hours");
  // Minutes are left out only after whole hours: 120 gives "2h", 90 gives "1h 30m", and 0 still
  // gives "0m" because there are no hours to show.
  if (rest > 0 || hours == 0) {
    if (!text.empty()) text += ' ';
    text += std::to_string(rest) + Localisation::GetString("Minutes");
  }
  return text;
}

// Null while the node is in no world; MenuOf and FindInScene pass that null on to their callers.
engine::Node* SceneRootOf(engine::Node& node) {
  engine::World* world = node.GetWorld();
  return world ? &world->SceneRoot() : nullptr;
}

SceneMenu* MenuOf(engine::Node& node) {
  engine::Node* root = SceneRootOf(node);
  return root ? SceneMenu::FindIn(*root) : nullptr;
}

// The menu closes the window if it is its current one. Any other active window hides itself
// upwards, but not while the menu is moving windows; the call is then dropped and the window stays
// open.
void CloseThroughStack(AnimatedWindow& window) {
  SceneMenu* menu = MenuOf(window);
  if (menu && menu->CurrentWindow() == &window) {
    menu->CloseCurrentWindow();
  } else if (window.IsActive() && !(menu && menu->IsWindowsMoving())) {
    window.HideWindow(WinAnimDirection::TO_TOP);
  }
}

// Without a menu in the scene nothing opens, and the caller is not told.
void OpenOnStack(engine::Node& from, AnimatedWindow& window) {
  if (SceneMenu* menu = MenuOf(from)) menu->ShowWindow(window);
}

bool RewardedVideoLoaded() {
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  return ads && ads->IsRewardedVideoLoaded();
}

// Asks whether ads exist at all, unlike RewardedVideoLoaded, which is also false while a video is
// merely not ready.
bool WithoutAds() {
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  return !ads || !ads->HasAdService();
}

void ShowRewardedVideo(engine::Node& owner, std::function<void(bool)> done) {
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  // `done` is not called on this path, so a caller that waits for it should ask
  // RewardedVideoLoaded first.
  if (!ads || !ads->IsRewardedVideoLoaded()) return;
  // The video ends later, when the owner may be gone. The weak reference is tested before `done`
  // runs, so `done` may use the owner; if the owner no longer exists, the result is dropped.
  engine::NodeRef<engine::Node> self(&owner);
  ads->ShowRewardedVideo([self, done = std::move(done)](bool watched) {
    if (self) done(watched);
  });
}

void PlayChestSound() {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->ChestOpen);
}

// Which clock comes back depends on whether the lives manager exists at the moment of the call.
const engine::Clock& LocalClock() {
  return LifesManager::Instance ? LifesManager::Instance->GetClock() : engine::Clock::System();
}

void LogEvent(engine::Node& from, std::string_view name) {
  engine::World* world = from.GetWorld();
  // The event is dropped when the node is in no world or the world has no analytics.
  if (world && world->GetServices().analytics) world->GetServices().analytics->LogEvent(name);
}

void PlayClickSound() {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->buttonClick);
}

}  // namespace velvoria::MetaUi
