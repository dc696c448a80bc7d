#include "game/scenes/MapScene.h"

#include "engine/render/ScreenFill.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"
#include "game/map/DailyLevelButton.h"
#include "game/map/MapPreparation.h"
#include "game/scenes/UnavailableScreen.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/GoldCointsText.h"
#include "game/ui/LifesButton.h"
#include "game/ui/UIBackground.h"
#include "game/ui/WindowBag.h"
#include "game/ui/WindowBoosterInfo.h"
#include "game/ui/WindowBoosterShop.h"
#include "game/ui/WindowFacebook.h"
#include "game/ui/WindowFacebookInfo.h"
#include "game/ui/WindowGameComplete.h"
#include "game/ui/WindowGoldShop.h"
#include "game/ui/WindowHelp.h"
#include "game/ui/WindowLifeShop.h"
#include "game/ui/WindowOptions.h"
#include "game/ui/WindowParts.h"
#include "game/ui/WindowQuests.h"
#include "game/ui/WindowQuit.h"
#include "game/ui/WindowRate.h"
#include "game/ui/WindowReward.h"
#include "game/ui/WindowStarsReward.h"
#include "game/ui/WindowVideoRewards.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

// A round corner button anchored to a corner of the window, sliding off its side while a window is open.
engine::Button& AddCornerButton(engine::Node& canvas, MapMenu& menu, const std::string& name,
                                const char* base, const char* icon, Vec2 anchor, Vec2 at,
                                std::function<void()> action) {
  // `at` is an offset from the anchor corner with y pointing up: {-100, -110} at the top right
  // corner means 100 to the left and 110 down. Neighbouring buttons keep a step of 170, as in
  // -110, -280, -450 down the right side.
  engine::Button& button = ui::AddIconButton(canvas, name, base, icon, 150, {}, 0, std::move(action));
  button.anchor = anchor;
  button.SetAnchoredPosition(at);
  // The first argument tells the left side from the right: anchor.x 0 gives true and 1 gives
  // false, and an anchor at exactly 0.5 would count as right.
  auto& slide = button.AddChild<MapButton>(anchor.x < 0.5f, false);
  menu.mapButtons.emplace_back(slide);
  return button;
}

}  // namespace

void BuildMapWindows(engine::Node& canvas, MapMenu& menu) {
  auto& play = canvas.AddChild<PlayWindow>();
  engine::NodeRef<MapMenu> self(menu);
  play.onPlay = [self] {
    if (MapMenu* m = self.Get()) m->OnPlayButton();
  };
  play.onClose = [self] {
    if (MapMenu* m = self.Get()) m->CloseCurrentWindow();
  };
  play.onBoosterShop = [self](BoosterType type) {
    if (MapMenu* m = self.Get()) m->ShowBoostesShow(type);
  };
  play.onBoosterInfo = [self] {
    if (MapMenu* m = self.Get()) m->OnBoosterInfoButton();
  };
  menu.windowPlay = play;
  menu.HoldWindow(play);

  // The options, the help book (also stacked over the options), the rating request, the final window,
  // the quit question and the friends windows, which the menu does not wait for.
  const auto close = [self] {
    if (MapMenu* m = self.Get()) m->CloseCurrentWindow();
  };
  auto& options = canvas.AddChild<WindowOptions>();
  options.onCloseButton.Add(close);
  options.onHelpButton.Add([self] {
    if (MapMenu* m = self.Get()) m->OnHelpButton();
  });
  menu.windowOptions = options;
  auto& help = canvas.AddChild<WindowHelp>();
  help.onCloseButton.Add(close);
  menu.windowHelp = help;
  auto& rate = canvas.AddChild<WindowRate>();
  rate.onCloseButton.Add(close);
  menu.windowRate = rate;
  auto& complete = canvas.AddChild<WindowGameComplete>();
  complete.onCloseButton.Add(close);
  menu.windowGameComlete = complete;
  auto& quit = canvas.AddChild<WindowQuit>();
  quit.onCloseButton.Add(close);
  quit.onYesButton.Add([self] {
    if (MapMenu* m = self.Get()) m->OnQuitYesButton();
  });
  menu.windowQuit = quit;
  for (AnimatedWindow* w : std::initializer_list<AnimatedWindow*>{&options, &help, &rate, &complete, &quit})
    menu.HoldWindow(*w);
  auto& info = canvas.AddChild<WindowFacebookInfo>();
  info.onCloseButton.Add(close);
  menu.windowFacebookInfo = info;
  menu.HoldWindow(info, /*countsAsMoving=*/false);
  auto& facebook = canvas.AddChild<WindowFacebook>();
  menu.windowFacebook = facebook;
  menu.HoldWindow(facebook, /*countsAsMoving=*/false);

  // The meta-game's windows, then the two popups over them.
  const auto hold = [&menu](AnimatedWindow& window, engine::NodeRef<AnimatedWindow>& field) {
    field = window;
    menu.HoldWindow(window);
  };
  hold(canvas.AddChild<WindowLifeShop>(), menu.windowLifesShop);
  hold(canvas.AddChild<WindowGoldShop>(), menu.windowGoldShop);
  hold(canvas.AddChild<WindowBoosterShop>(), menu.windowBoostersShop);
  hold(canvas.AddChild<WindowBoosterInfo>(), menu.windowBoosterInfo);
  hold(canvas.AddChild<WindowBag>(), menu.windowBag);
  hold(canvas.AddChild<WindowStarsReward>(&menu.mapInfo), menu.windowStarsReward);
  auto& questWindow = canvas.AddChild<WindowQuests>();
  questWindow.onPlayButton.Add([self] {
    if (MapMenu* m = self.Get()) m->OnQuestsPlayeButton();
  });
  hold(questWindow, menu.windowQuests);
  // Made hidden with the scene: its loop lights the map's video button.
  auto& chests = canvas.AddChild<WindowVideoRewards>();
  hold(chests, menu.windowVideoRewards);
  hold(canvas.AddChild<WindowVideoReward>(), menu.windowVideoReward);
  hold(canvas.AddChild<WindowReward>(), menu.windowReward);
  if (engine::Node* video = menu.vieoRewardButton.Get()) {
    if (auto* light = video->FindChildOfType<MapVideoButton>()) {
      engine::NodeRef<MapVideoButton> button(light);
      chests.mapVideoButton = [button](bool on) {
        if (MapVideoButton* b = button.Get()) on ? b->HilightButton() : b->UnHilightButton();
      };
    }
  }
  // The corner buttons of the quests and the stars reward show what is new.
  if (auto* quests = dynamic_cast<engine::Button*>(canvas.Find("QuestsButton")))
    quests->AddChild<QuestButton>(quests);
  if (auto* stars = dynamic_cast<engine::Button*>(menu.starsRewardButton.Get()))
    stars->AddChild<StarsRewardButton>(&menu.mapInfo, stars);
}

void BuildMapScene(engine::Node& root, engine::Engine& engine, const LaunchSettings& launch) {
  (void)engine;
  std::optional<MapPreparation::Prepared> taken = MapPreparation::Take();
  MapPreparation::Prepared data = taken ? std::move(*taken) : MapPreparation::ReadAll();
  if (!data.layout) {
    const std::string reason = "The map's layout " + data.layoutProblem + ".";
    root.AddChild<UnavailableScreen>(UnavailableScreen::What::Screen, reason);
    if (launch.onUnavailable) launch.onUnavailable(reason);
    return;
  }
  // Beside the picture's column on wide windows: the map's own deep blue.
  auto& back = root.AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x1B2440));
  back.space = engine::DrawSpace::Interface;
  back.sortingLayer = -10;

  auto& canvas = root.AddChild<engine::UiCanvas>("MapCanvas");
  auto& map = canvas.AddChild<Map>(std::move(*data.layout), std::move(data.hardness));
  auto& menu = canvas.AddChild<MapMenu>();
  menu.map = map;
  if (data.info) menu.mapInfo = std::move(*data.info);

  // Corner buttons: settings and help on the left, lives and gold on top, the meta-game on the right,
  // the video rewards and the friends along the bottom.
  const Vec2 topLeft{0, 1}, topRight{1, 1}, bottomLeft{0, 0}, bottomRight{1, 0};
  AddCornerButton(canvas, menu, "OptionsButton", "ui_button_round_gold", "ui_icon_gear", topLeft, {100, -110},
                  [&menu] { menu.OnOptionButton(); });
  AddCornerButton(canvas, menu, "HelpButton", "ui_button_round", "ui_icon_help", topLeft, {100, -280},
                  [&menu] { menu.OnHelpButton(); });
  DailyLevelButton::Add(canvas, menu);
  // The lives: the heart with the count and, beside it, the time to the next life, "Full", or the time
  // left of unlimited lives. The whole of it opens the life shop.
  engine::Button& lives =
      ui::AddBareButton(canvas, "LifesButton", "", {380, 150}, {}, [&menu] { menu.OnLifesShopButton(); });
  lives.color = Color::Clear();
  lives.anchor = topLeft;
  lives.SetAnchoredPosition({380, -110});
  lives.AddChild<LifesButton>("LifesDisplay", Vec2{380, 150});
  menu.mapButtons.emplace_back(lives.AddChild<MapButton>(/*left=*/true, /*longButton=*/true));
  auto& gold = AddCornerButton(canvas, menu, "GoldButton", "ui_button_round_gold", "ui_icon_coin", topRight,
                               {-270, -110}, [&menu] { menu.ShowGoldShop(); });
  // The gold under the button, as the gold changes.
  auto& goldCount = gold.AddChild<GoldCointsText>("GoldCount", Vec2{120, 64});
  goldCount.fontSize = 46;
  goldCount.shrinkToFit = true;
  goldCount.color = Color::White();
  goldCount.outline = ui::kInk;
  goldCount.outlineWidth = 4;
  goldCount.SetLocalPosition({0, -62});
  AddCornerButton(canvas, menu, "QuestsButton", "ui_button_round", "ui_icon_quests", topRight, {-100, -110},
                  [&menu] { menu.OnQuestsButton(); });
  AddCornerButton(canvas, menu, "BagButton", "ui_button_round", "ui_icon_bag", topRight, {-100, -280},
                  [&menu] { menu.OnBagButton(); });
  auto& stars = AddCornerButton(canvas, menu, "StarsRewardButton", "ui_button_round_gold", "ui_icon_star",
                                topRight, {-100, -450}, [&menu] { menu.OnStarsRewardButton(); });
  menu.starsRewardButton = stars;
  auto& video =
      AddCornerButton(canvas, menu, "VideoRewardsButton", "ui_button_round_gold", "ui_icon_chest", bottomLeft,
                      {100, MapBottomButtonPosition::kNormalHeight}, [&menu] { menu.OnDailyRewadButton(); });
  video.AddChild<MapBottomButtonPosition>();
  // The glow of a video ready to watch shines behind the button, leaving its icon bright.
  auto& videoGlow = ui::AddImage(video, "Highlight", "map_level_current", {230, 230}, {0, 0});
  videoGlow.drawBelowParent = true;
  videoGlow.SetActive(false);
  auto& videoButton = video.AddChild<MapVideoButton>();
  videoButton.highlight = &videoGlow;
  videoButton.image = dynamic_cast<engine::UiNode*>(video.Find("Icon"));
  menu.vieoRewardButton = video;
  auto& friends = AddCornerButton(canvas, menu, "FriendsButton", "ui_button_round", "ui_icon_friends",
                                  bottomRight, {-100, MapBottomButtonPosition::kNormalHeight},
                                  [&menu] { menu.OnFacebookInfoButton(); });
  friends.AddChild<MapBottomButtonPosition>();

  auto& dim = canvas.AddChild<UIBackground>();
  menu.background = dim;
  BuildMapWindows(canvas, menu);
  menu.RefreshStarsRewardButton();
  auto& loading = canvas.AddChild<LoadingPanel>();
  menu.loadingPanel = loading;
  menu.AnswerBackKeyOf(canvas);
  // Laid out now, before the scene's first frame, so that it draws only the buttons and the pieces of
  // the picture on the screen (not all of them where they stood before the map was centred).
  map.LayOut();
}

}  // namespace velvoria
