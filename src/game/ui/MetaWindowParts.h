#pragma once
// What the meta-game's windows add to the shared window pieces (WindowParts): plain texts for counts
// and prices, pill buttons without a word, frames that close through the scene's stack, progress bars,
// the reward pictures and count texts by kind, and the ways a window reaches the other windows of its
// scene (the menu's stack, the scene's gold shop and booster shop).

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/Rewards.h"
#include "game/model/Enums.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/LocalisedLabel.h"
#include "game/ui/SceneMenu.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

namespace MetaUi {

using ui::kBody;
using ui::kButtonSlice;
using ui::kInk;
using ui::kOnGold;
using ui::kPanelSlice;
using ui::kRibbonSlice;
using ui::kRowSlice;
using ui::kTitle;
inline constexpr engine::Color kGreen = engine::Color::Rgb(0x7CE38B);
inline constexpr engine::Color kGold = engine::Color::Rgb(0xF6C443);
inline constexpr engine::Color kGray = engine::Color::Rgb(0xA9ADC8);

inline constexpr engine::SpriteSlice kGrooveSlice{20, 0, 20, 0, 1.0f};

engine::Image& AddPicture(engine::Node& parent, const std::string& name, const std::string& sprite,
                          engine::Vec2 size, engine::Vec2 at,
                          std::optional<engine::SpriteSlice> slice = std::nullopt);
// A localised text that shrinks to fit its box.
LocalisedLabel& AddWords(engine::Node& parent, const std::string& name, const std::string& key,
                         engine::Vec2 size, engine::Vec2 at, float fontSize, engine::Color colour);
// A text the code writes (counts, prices), with an ink outline.
engine::Label& AddNumber(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                         float fontSize, engine::Color colour);
// A pill button ("ui_button_green", "ui_button_gold", "ui_button_blue") with the press animation and a
// localised word on it (none when `key` is empty).
engine::Button& AddPill(engine::Node& parent, const std::string& name, const std::string& sprite,
                        const std::string& key, engine::Vec2 size, engine::Vec2 at,
                        std::function<void()> action);
// A round button with an icon.
engine::Button& AddRoundButton(engine::Node& parent, const std::string& name, const std::string& base,
                               const std::string& icon, float diameter, engine::Vec2 at,
                               std::function<void()> action);
// The frame of a window: panel, title ribbon with the localised title and a round close button named
// after the window ("WindowBagClose") that closes it through its scene's stack.
void AddWindowFrame(AnimatedWindow& window, const std::string& titleKey);
// A popup's frame: the panel and the title ribbon, without a close button (its OK button closes it).
void AddPopupFrame(AnimatedWindow& window, const std::string& titleKey);
// A bar of `size` whose fill shows a share (SetBar), the smallest share included.
engine::Image& AddBar(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at);
void SetBar(engine::Image& bar, float share);
// The player's gold (a coin and the count, kept up to date) on a plate hanging from the bottom edge of
// the window's panel, so a shop shows what there is to spend while the map's corner buttons are away.
engine::UiNode& AddGoldBalance(AnimatedWindow& window);

// The reward's picture: gold (few up to 8, many from 9 where a chest shows it), lives, unlimited lives,
// and each booster's icon.
std::string RewardSprite(const PlayerReward& reward, bool goldBySize = false);
// The sprite of a booster kind.
std::string BoosterSprite(BoosterType type);
// "x" and the count ("x3"); the count and the localised "Hours" for unlimited lives ("2h").
std::string RewardText(const PlayerReward& reward);
// "+" and the count for gold, "x" and the count otherwise.
std::string ChestRewardText(const PlayerReward& reward);
// A quest's reward: `mark` ("x" in the list, "+" as it is added) and the count; for unlimited lives,
// whose quest counts are minutes, the time: "30m", "2h", "1h 30m" (and "+30m" as it is added).
std::string QuestRewardText(const PlayerReward& reward, const std::string& mark = "x");
// A duration of whole minutes in the localised units: hours when there are any, minutes when there are
// any left over (or nothing else): "45m", "2h", "1h 30m".
std::string MinutesText(int minutes);

// The menu that stacks the windows of the scene the node is in, or null.
SceneMenu* MenuOf(engine::Node& node);
// The first node of type T in the scene of `node` (its scene root searched), or null.
template <class T>
T* FindInScene(engine::Node& node);
engine::Node* SceneRootOf(engine::Node& node);
// Closes the window through its menu's stack when it is the current window, otherwise hides it.
void CloseThroughStack(AnimatedWindow& window);
// Opens a window of the scene on the stack (dropped while a window moves).
void OpenOnStack(engine::Node& from, AnimatedWindow& window);
// The gold shop of the active scene: on the map only while a rewarded video is loaded; in the game scene
// always. Where no ad can ever be shown it opens on the map too: it gives its gold for a wait there.
void ShowGoldShopOfActiveScene(engine::Node& from);
// The booster shop of the scene, opened on a booster kind.
void ShowBoosterShopOfScene(engine::Node& from, BoosterType type);
// Whether a rewarded video can be shown now.
bool RewardedVideoLoaded();
// Whether no ad can ever be shown (the desktop, or no mediator at all): the video chests and the gold
// shop then give their rewards for the wait alone.
bool WithoutAds();
// Shows a rewarded video; `done` hears whether it was watched to its end (nothing without one).
void ShowRewardedVideo(engine::Node& owner, std::function<void(bool)> done);
void PlayChestSound();
// The run's local clock (the lives manager's), or the device's.
const engine::Clock& LocalClock();
// Sends a custom analytics event through the world's analytics, when there is one.
void LogEvent(engine::Node& from, std::string_view name);
void PlayClickSound();

template <class T>
T* FindInScene(engine::Node& node) {
  engine::Node* root = SceneRootOf(node);
  if (!root) return nullptr;
  std::vector<engine::Node*> stack{root};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (auto* t = dynamic_cast<T*>(n)) return t;
    for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
  }
  return nullptr;
}

}  // namespace MetaUi

}  // namespace velvoria
