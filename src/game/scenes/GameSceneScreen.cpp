// The game screen over the board: the interface canvas of the game scene and what stands on it.

#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "game/board/GameBoard.h"
#include "game/scenes/GameScene.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/LevelStartTarget.h"
#include "game/ui/LifesAndCoins.h"
#include "game/ui/LocalisedLabel.h"
#include "game/ui/MissionsUI.h"
#include "game/ui/MovesUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/TopPanelPosition.h"
#include "game/ui/UIBackground.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kInk = Color::Rgb(0x1B1436);

// The top panel: pause, the moves counter, the score bar and the mission panel in one row, kept
// against the top edge of the view.
void AddTopPanel(engine::UiCanvas& canvas, GameMenu& menu) {
  auto& panel = canvas.AddChild<engine::Image>("TopPanel", "ui_bar", Vec2{1080.0f, 270.0f});
  panel.slice = engine::SpriteSlice{70, 30, 70, 70, 1.0f};
  panel.stretchX = true;
  panel.raycastTarget = true;  // a press on the panel is not a press on the board beneath it
  panel.AddChild<TopPanelPosition>();

  auto& row = panel.AddChild<engine::UiNode>("Row", Vec2{1080.0f, 200.0f});
  row.SetLocalPosition({0.0f, 18.0f});
  engine::Button& pause = AddAnimatedButton(row, "PauseButton", "ui_button_round_gold", {112.0f, 112.0f}, [] {
    if (GameMenu* m = GameMenu::Instance) m->OnPauseButton();
  });
  pause.SetLocalPosition({-470.0f, 0.0f});
  auto& icon = pause.AddChild<engine::Image>("Icon", "ui_icon_pause", Vec2{62.0f, 62.0f});
  icon.SetLocalPosition({0.0f, 2.0f});
  row.AddChild<MovesUI>("MovesUI", Vec2{180.0f, 190.0f}).SetLocalPosition({-312.0f, 0.0f});
  row.AddChild<ScoreUI>("ScoreUI", Vec2{400.0f, 190.0f}).SetLocalPosition({-5.0f, 0.0f});
  auto& missionsPlate =
      row.AddChild<engine::Image>("MissionsPlate", "ui_counter_plate", Vec2{334.0f, 190.0f});
  missionsPlate.slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
  missionsPlate.SetLocalPosition({370.0f, 0.0f});
  auto& missions = missionsPlate.AddChild<MissionsUI>("MissionsUI", Vec2{330.0f, 190.0f});
  menu.missionsUI = missions;
}

// The "no more merges" message over the board, shown for a moment when the board is reshuffled.
void AddNoMatchesText(engine::UiCanvas& canvas, GameMenu& menu) {
  auto& plate = canvas.AddChild<engine::Image>("NoMatchesText", "ui_ribbon", Vec2{900.0f, 170.0f});
  plate.slice = engine::SpriteSlice{130, 0, 130, 0, 1.0f};
  auto& text = plate.AddChild<LocalisedLabel>("Text", "NoMatches", Vec2{660.0f, 110.0f});
  text.fontSize = 52;
  text.shrinkToFit = true;
  text.color = Color::Rgb(0x3B2207);
  text.SetLocalPosition({0.0f, 8.0f});
  plate.SetActive(false);
  menu.noMatchesText = plate;
}

}  // namespace

void BuildGameScreen(engine::Node& sceneRoot, GameBoard& board) {
  (void)board;
  auto& canvas = sceneRoot.AddChild<engine::UiCanvas>("GameCanvas");
  auto& menu = canvas.AddChild<GameMenu>();

  AddTopPanel(canvas, menu);
  AddNoMatchesText(canvas, menu);

  // While a window is open nothing reaches the board.
  auto& blocker = canvas.AddChild<engine::InputBlocker>("ReycastBlocker");
  blocker.SetActive(false);
  menu.reycastBlocker = blocker;

  // The level-start banner over its dimmer, with the blockers that keep touches out while it shows.
  auto& targetDim = canvas.AddChild<UIBackground>("TargetBackground");
  menu.targetBackground = targetDim;
  auto& banner = canvas.AddChild<LevelStartTarget>();
  auto& bannerBlocker = canvas.AddChild<engine::InputBlocker>("TargetBlocker");
  bannerBlocker.SetActive(false);
  banner.raycastBlocker = bannerBlocker;
  banner.uiBlocker = bannerBlocker;
  menu.levelStartTarget = banner;

  BuildGameWindows(menu, canvas);

  // The lives-and-gold panel slides in over the windows that want it.
  menu.lifesAndCoins = canvas.AddChild<LifesAndCoins>();

  menu.HoldWindows();
  menu.AnswerBackKeyOf(canvas);
}

}  // namespace velvoria
