// The game screen over the board: the interface canvas of the game scene and what stands on it.

#include "engine/anim/Animator.h"
#include "engine/anim/Components.h"
#include "engine/core/NodeRef.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "game/board/GameBoard.h"
#include "game/scenes/GameScene.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/BoostersUI.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/LevelStartTarget.h"
#include "game/ui/LifesAndCoins.h"
#include "game/ui/LoadingPanel.h"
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

// The booster bar along the bottom edge, with the button that explains the boosters.
void AddBoosterBar(engine::UiCanvas& canvas) {
  auto& bar = canvas.AddChild<BoostersUI>();
  engine::Button& info = AddAnimatedButton(bar, "BoosterInfoButton", "ui_button_round", {90.0f, 90.0f}, [] {
    if (GameMenu* m = GameMenu::Instance) m->ShowInGameBoosterInfo();
  });
  info.SetLocalPosition({470.0f, 110.0f});  // beside the boosters, clear of the screen's edge
  auto& icon = info.AddChild<engine::Image>("Icon", "ui_icon_help", Vec2{52.0f, 52.0f});
  icon.SetLocalPosition({0.0f, 2.0f});
}

// The tutorial's panel: a press on it dismisses a note as a tap on the board does.
class TutorialPanel : public engine::UiNode {
 public:
  TutorialPanel() : UiNode("TutorialPanel", {1040.0f, 340.0f}) { raycastTarget = true; }
  void OnPointerClick(const engine::PointerEvent&) override {
    GameBoard* board = GameBoard::Instance;
    if (!board || board->State() != GameState::IDLE) return;
    if (!TutorialManager::IsMessageActive() || !TutorialManager::IsCurrentMessageSkipable()) return;
    TutorialManager::HideTutorialMessage();
    (void)TutorialManager::ShowNexTutorialMessage(board->CurrentMoveNumber());
  }
};

// The tutorial: its manager on the board (the masks and the finger live in the world) and its panel at
// the foot of the screen, over the booster bar, whose buttons wait while a message shows.
void AddTutorial(engine::Node& sceneRoot, engine::UiCanvas& canvas, GameBoard& board) {
  auto& manager = sceneRoot.AddChild<TutorialManager>();
  manager.cellGlobalPosition = [&board](int x, int y) { return board.GetCellGlobalPosition(x, y); };
  manager.hexaMaskPref = [](engine::Node& parent) -> engine::Node& {
    auto& mask = parent.AddChild<engine::SpriteRenderer>("HexaMask", "tutorial_mask");
    mask.size = {1.1547f * 1.08f, 1.08f};
    mask.sortingOrder = 4;  // over the stones, under a lifted one
    return mask;
  };
  manager.fingerPointer = &manager.AddChild<FingerPointer>();

  auto& holder = canvas.AddChild<engine::UiNode>("TutorialHolder", Vec2{1040.0f, 340.0f});
  holder.anchor = holder.pivot = {0.5f, 0.0f};
  holder.SetAnchoredPosition({0.0f, 14.0f});
  auto& panel = holder.AddChild<TutorialPanel>();
  panel.visible = false;
  manager.myAnimator = &panel.AddChild<engine::Animator>();
  manager.myAnimator->timeMode = engine::AnimationTime::Real;
  manager.myAnimator->UseController("Animations/Tutorial");
  auto& plate = panel.AddChild<engine::Image>("Plate", "ui_panel", panel.size);
  plate.slice = engine::SpriteSlice{80, 92, 80, 80, 1.0f};
  manager.darkArea = &plate;
  manager.tutorialImage = &panel.AddChild<engine::Image>("Picture", "", Vec2{300.0f, 230.0f});
  manager.tutorialImage->preserveAspect = true;
  manager.tutorialImage->SetLocalPosition({-335.0f, 10.0f});
  auto message = [&panel](const char* name, Vec2 size, Vec2 at) -> engine::Label& {
    auto& label = panel.AddChild<engine::Label>(name, "", size);
    label.fontSize = 46;
    label.minFontSize = 26;
    label.shrinkToFit = true;
    label.color = Color::Rgb(0xF4F1FF);
    label.SetLocalPosition(at);
    return label;
  };
  manager.messageOnlyText = &message("MessageOnlyText", {920.0f, 220.0f}, {0.0f, 20.0f});
  manager.messageWithImageText = &message("MessageWithImageText", {600.0f, 220.0f}, {150.0f, 20.0f});
  auto& tap = panel.AddChild<LocalisedLabel>("TapText", "TapToContinue", Vec2{600.0f, 60.0f});
  tap.fontSize = 36;
  tap.shrinkToFit = true;
  tap.color = Color::Rgb(0xFFE36B);
  tap.SetLocalPosition({0.0f, -125.0f});
  tap.AddChild<engine::Pulsating>();
  tap.SetActive(false);
  manager.tapText = &tap;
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
  auto& canvas = sceneRoot.AddChild<engine::UiCanvas>("GameCanvas");
  auto& menu = canvas.AddChild<GameMenu>();

  AddTopPanel(canvas, menu);
  AddBoosterBar(canvas);
  AddTutorial(sceneRoot, canvas, board);
  AddNoMatchesText(canvas, menu);

  // While a window is open nothing reaches the board.
  auto& blocker = canvas.AddChild<engine::InputBlocker>("ReycastBlocker");
  blocker.SetActive(false);
  menu.reycastBlocker = blocker;
  board.interfaceBusy = [self = engine::NodeRef<GameMenu>(menu)] {
    const GameMenu* m = self.Get();
    return m && m->InterfaceBusy();
  };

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

  // The lives-and-gold panel slides in over the windows that want it. Those windows rest in the middle
  // of the space below it (the canvas is centred on the window, the panel hangs from its top edge), so
  // their titles stay clear of it whatever the window's shape.
  auto& lifesAndCoins = canvas.AddChild<LifesAndCoins>();
  menu.lifesAndCoins = lifesAndCoins;
  for (auto* field :
       {&menu.windowPreFailed, &menu.windowLevelFailed, &menu.playWindow, &menu.boostersShopWindow,
        &menu.lifesShopWindow, &menu.goldShopWindow, &menu.preLevelInfoWindow}) {
    if (AnimatedWindow* window = field->Get())
      window->SetLocalPosition({0.0f, -0.5f * lifesAndCoins.ShownDepth()});
  }
  // Over everything, the panel that follows the load of the next scene.
  menu.loadingPanel = canvas.AddChild<LoadingPanel>();

  menu.HoldWindows();
  menu.AnswerBackKeyOf(canvas);
}

}  // namespace velvoria
