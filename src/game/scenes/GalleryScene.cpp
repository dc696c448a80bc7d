/*
 * Builds a screen that shows the game's interface parts at work: bars, buttons, switches, sliders,
 * a scrolling list and two animated windows. BuildGalleryScene creates the menu early, so that
 * button handlers can refer to it, and gives it its windows at the end. The windows find that menu
 * through their parents when a button is pressed. A window can be opened through the menu's stack
 * or directly from the bottom bar, and GalleryMenu::Close handles both cases.
 */
#include "game/scenes/GalleryScene.h"

#include <string>

#include "engine/core/NodeRef.h"
#include "engine/render/ScreenFill.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiCanvas.h"
#include "game/services/AdsManager.h"
#include "game/services/Localisation.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/LocalisedLabel.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

using ui::AddFrame;
using ui::AddIconButton;
using ui::AddImage;
using ui::AddPillButton;
using ui::AddText;
using ui::kBody;
using ui::kInk;
using ui::kOnGold;
using ui::kPanelSlice;
using ui::kRowSlice;
using ui::kTitle;

constexpr engine::SpriteSlice kBarSlice{70, 70, 70, 30, 1.0f};
constexpr engine::SpriteSlice kBottomBarSlice{70, 30, 70, 70, 1.0f};
// The groove keeps its borders at its two ends only, so a slider track can be stretched to any
// width; kScrollSlice does the same along the scrollbar's height.
constexpr engine::SpriteSlice kGrooveSlice{20, 0, 20, 0, 1.0f};
constexpr engine::SpriteSlice kScrollSlice{0, 15, 0, 15, 1.0f};

// A row card with a localised word on its left and room for a control on its right.
engine::Image& AddRow(engine::Node& parent, const char* name, const char* key, Vec2 size, Vec2 at) {
  engine::Image& row = AddImage(parent, name, "ui_row", size, at, kRowSlice);
  // The label stays in the left half: in a row 760 wide it is 342 wide and centred at -180, so it
  // runs from -351 to -9 and leaves the right half to the control.
  auto& label =
      AddText(row, "Label", key, {size.x * 0.45f, size.y - 30}, {-size.x * 0.25f + 10, 2}, 50, kBody);
  label.align = engine::TextAlign::Left;
  return row;
}

engine::Toggle& AddSwitch(engine::Node& parent, const char* name, Vec2 at, bool on) {
  auto& toggle = parent.AddChild<engine::Toggle>(name, Vec2{168, 88});
  toggle.onSprite = "ui_toggle_on";
  toggle.offSprite = "ui_toggle_off";
  toggle.Knob().sprite = "ui_toggle_knob";
  // The starting state is set without notifying, so building the screen doesn't count as a change
  // made by the player. AddSlider does the same with its value.
  toggle.SetIsOnWithoutNotify(on);
  toggle.SetLocalPosition(at);
  return toggle;
}

engine::Slider& AddSlider(engine::Node& parent, const char* name, float width, Vec2 at, float value) {
  auto& slider = parent.AddChild<engine::Slider>(name, Vec2{width, 80});
  slider.Track().sprite = "ui_slider_track";
  slider.Track().slice = kGrooveSlice;
  slider.Fill().sprite = "ui_slider_fill";
  slider.Fill().slice = kGrooveSlice;
  slider.Handle().sprite = "ui_slider_handle";
  slider.SetValueWithoutNotify(value);
  slider.SetLocalPosition(at);
  return slider;
}

// Climbs from the node's parent and stops at the first ancestor in which a menu is found. If that
// menu is of another kind the cast gives null and the search goes no further, so callers test the
// result. The windows call it from their handlers, not while they are being constructed.
GalleryMenu* MenuOf(engine::Node& node) {
  for (engine::Node* n = node.Parent(); n; n = n->Parent())
    if (auto* menu = SceneMenu::FindIn(*n)) return dynamic_cast<GalleryMenu*>(menu);
  return nullptr;
}

// The window's video offer: shown only while a rewarded video is loaded (never with the desktop's ads
// client, which has none). Watched to its end, the window says "Your reward"; closed early, it asks to
// watch to the end.
class VideoOffer : public engine::UiNode {
 public:
  VideoOffer() : UiNode("VideoOffer", {560, 140}) {
    // The handlers hold this reference instead of a bare pointer because a video can end after the
    // window has been destroyed; the callback then finds null and does nothing.
    engine::NodeRef<VideoOffer> self(this);
    button_ = &AddPillButton(*this, "WatchVideo", "ui_button_gold", "Watch", {560, 140}, {0, 0}, [self] {
      AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
      // Tested again at the press, since the button's visibility is only as fresh as the last
      // Update.
      if (!self || !ads || !ads->IsRewardedVideoLoaded()) return;
      ads->ShowRewardedVideo([self](bool watched) {
        if (VideoOffer* offer = self.Get()) offer->Heard(watched);
      });
    });
    // The badge's borders at about half size, so that they fit its height.
    auto& badge = AddImage(*button_, "Badge", "ui_button_green", {170, 70}, {250, 62},
                           engine::SpriteSlice{60, 50, 60, 50, 0.6f});
    auto& free = AddText(badge, "Free", "Free", {130, 50}, {0, 2}, 34, Color::White());
    free.outline = kInk;
    free.outlineWidth = 2;
    AddImage(*button_, "Play", "ui_icon_play", {60, 60}, {-200, 2});
    result_ = &AddText(*this, "Result", "YourReward", {760, 90}, {0, -110}, 40, kBody);
    // Hidden until Heard has an answer to show.
    result_->visible = false;
  }

  void Update() override {
    AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
    // Follows the ads manager frame by frame and also hides the button when there is no manager.
    // The result text is left alone, so the answer stays readable after the button disappears.
    button_->visible = ads && ads->IsRewardedVideoLoaded();
  }

 private:
  void Heard(bool watched) {
    result_->SetKey(watched ? "YourReward" : "WatchToTheEnd");
    // The colour is set in both cases, because an earlier video watched to its end may have left
    // the text gold.
    result_->color = watched ? Color::Rgb(0xF6C443) : kBody;
    result_->visible = true;
  }

  engine::Button* button_;
  LocalisedLabel* result_;
};

}  // namespace

// ---- The windows

GalleryWindow::GalleryWindow() : AnimatedWindow("Options", {900, 1180}) {
  // The frame's close handler and the OK button below take the same path through Close, so both
  // work however the window was opened.
  AddFrame(*this, "Options", [this] {
    if (GalleryMenu* menu = MenuOf(*this)) menu->Close(*this);
  });
  // Rows are 140 high and 160 apart, which leaves a gap of 20 between the two cards.
  auto& sound = AddRow(*this, "SoundRow", "Sound", {760, 140}, {0, 330});
  AddSwitch(sound, "WindowSound", {250, 0}, true);
  auto& music = AddRow(*this, "MusicRow", "Music", {760, 140}, {0, 170});
  AddSlider(music, "WindowMusic", 330, {175, 0}, 0.4f);
  AddPillButton(*this, "OptionsHelp", "ui_button_blue", "HowToPlay", {560, 140}, {0, 5}, [this] {
    // The help window is opened through the menu, not directly, so it becomes part of the window
    // stack.
    if (GalleryMenu* menu = MenuOf(*this); menu && menu->helpWindow) menu->ShowWindow(*menu->helpWindow);
  });
  // The offer's result line sits 110 below its centre, at -270, and ends at -315, just above the
  // OK button's top edge at -340.
  AddChild<VideoOffer>().SetLocalPosition({0, -160});
  AddPillButton(*this, "OptionsOk", "ui_button_green", "OK", {360, 140}, {0, -410}, [this] {
    if (GalleryMenu* menu = MenuOf(*this)) menu->Close(*this);
  });
}

GalleryHelpWindow::GalleryHelpWindow() : AnimatedWindow("HowToPlay", {900, 980}) {
  AddFrame(*this, "HowToPlay", [this] {
    if (GalleryMenu* menu = MenuOf(*this)) menu->Close(*this);
  });
  // Three equal stones merging into their double.
  for (int i = 0; i < 3; ++i) AddImage(*this, "Stone", "stone_2", {150, 130}, {-300.0f + 110.0f * i, 250});
  auto& arrow = AddImage(*this, "Arrow", "ui_icon_arrow", {90, 90}, {60, 250});
  // The arrow sprite points up; -90 degrees turns it to the right, from the three stones towards
  // the merged one.
  arrow.SetLocalRotation(-90);
  AddImage(*this, "Merged", "stone_4", {190, 165}, {240, 250});
  auto& text = AddText(*this, "Text", "Help1", {720, 300}, {0, -20}, 48, kBody);
  // Lets a longer translation shrink from size 48 down to 28 to fit the box.
  text.minFontSize = 28;
  AddPillButton(*this, "HelpOk", "ui_button_green", "OK", {360, 140}, {0, -290}, [this] {
    if (GalleryMenu* menu = MenuOf(*this)) menu->Close(*this);
  });
}

void GalleryMenu::Close(AnimatedWindow& w) {
  // A window on top of the stack has to leave through the stack, so that the menu's record stays
  // right. One shown from the bottom bar was never stacked and is simply moved out at the top,
  // unless windows are still moving, in which case the press is ignored.
  if (CurrentWindow() == &w) {
    CloseCurrentWindow();
  } else if (w.IsActive() && !IsWindowsMoving()) {
    HideToTop(w);
  }
}

// ---- The scene

void BuildGalleryScene(engine::Node& root) {
  auto& back = root.AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x1C2140));
  back.space = engine::DrawSpace::Interface;
  // The low layer keeps the backdrop behind the canvas, which shares the interface space with it.
  back.sortingLayer = -10;
  auto& canvas = root.AddChild<engine::UiCanvas>("GalleryCanvas");
  // Created before the buttons because their handlers capture it by reference. Its window pointers
  // are filled in only at the end of this function, hence the null tests in those handlers.
  auto& menu = canvas.AddChild<GalleryMenu>();

  // The top bar hugs the window's top edge whatever its shape.
  auto& bar = AddImage(canvas, "TopBar", "ui_bar", {1080, 210}, {0, 0}, kBarSlice);
  bar.stretchX = true;
  // Anchor and pivot both lie on the top edge, so position 0 keeps the bar flush with the top at
  // any window height.
  bar.anchor = bar.pivot = {0.5f, 1.0f};
  // Its icon buttons keep to its ends on wide windows.
  auto& options =
      AddIconButton(bar, "OptionsButton", "ui_button_round_gold", "ui_icon_gear", 140, {}, 0, [&menu] {
        if (menu.window) menu.ShowWindow(*menu.window);
      });
  options.anchor = {0.0f, 1.0f};
  // Measured from the bar's top left corner: 100 inwards and 92 down. The help button mirrors this
  // from the top right corner with -100.
  options.SetAnchoredPosition({100, -92});
  auto& help = AddIconButton(bar, "HelpButton", "ui_button_round", "ui_icon_help", 140, {}, 0, [&menu] {
    if (menu.helpWindow) menu.ShowWindow(*menu.helpWindow);
  });
  help.anchor = {1.0f, 1.0f};
  help.SetAnchoredPosition({-100, -92});
  AddImage(bar, "Logo", "logo", {288, 180}, {0, -96});

  // Buttons in their three looks.
  // Play shows an interstitial when one is ready, as a scene change would.
  AddPillButton(canvas, "PlayButton", "ui_button_gold", "Play", {310, 140}, {-340, 640}, [] {
    AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
    // Nothing here waits for the ad to end, so its callback is empty.
    if (ads && ads->IsVideoLoaded()) ads->ShowVideo([] {});
  });
  AddPillButton(canvas, "OkButton", "ui_button_green", "OK", {310, 140}, {0, 640}, [] {});
  AddPillButton(canvas, "LockedButton", "ui_button_blue", "Locked", {310, 140}, {340, 640}, [] {
  }).SetInteractable(false);

  // A switch and a slider on row cards.
  auto& sound = AddRow(canvas, "SoundRow", "Sound", {980, 140}, {0, 480});
  AddSwitch(sound, "SoundToggle", {360, 0}, true);
  auto& music = AddRow(canvas, "MusicRow", "Music", {980, 140}, {0, 320});
  AddSlider(music, "MusicSlider", 440, {230, 0}, 0.6f);

  // A framed list of levels with its scrollbar.
  AddImage(canvas, "ListFrame", "ui_panel", {980, 900}, {0, -230}, kPanelSlice);
  auto& list = canvas.AddChild<engine::ScrollView>("LevelList", Vec2{840, 820});
  list.SetLocalPosition({-30, -222});
  constexpr int kLevels = 20;
  constexpr float kRow = 132;
  // Twenty rows of 132 plus 8 make 2648, against a visible height of 820, so the list has 1828 to
  // scroll.
  list.Content().size = {840, kLevels * kRow + 8};
  for (int i = 0; i < kLevels; ++i) {
    const int level = i + 1;
    auto& row = list.Content().AddChild<engine::Image>("LevelRow" + std::to_string(level), "ui_row",
                                                       Vec2{812, kRow - 12});
    row.slice = kRowSlice;
    row.anchor = {0.5f, 1.0f};
    // Places the row's centre below the content's top edge: the first is at -68 and covers -8 to
    // -128, the second at -200 starts at -140, which leaves a gap of 12. The last ends at -2636,
    // 12 above the content's bottom.
    row.SetAnchoredPosition({0, -8 - i * kRow - (kRow - 12) * 0.5f});
    static constexpr const char* kStones[] = {"stone_1",  "stone_2",  "stone_4",  "stone_8",
                                              "stone_16", "stone_32", "stone_64", "stone_128"};
    // Eight stones serve twenty rows by repeating: level 9 shows stone_1 again and level 20 shows
    // stone_8.
    AddImage(row, "Stone", kStones[i % 8], {104, 90}, {-330, 0});
    // The translated word and the number are joined here, so this is a plain label with finished
    // text instead of one that is given a key.
    auto& name = row.AddChild<engine::Label>(
        "Level", Localisation::GetString("Level") + " " + std::to_string(level), Vec2{420, 90});
    name.fontSize = 50;
    name.color = kTitle;
    name.align = engine::TextAlign::Left;
    name.SetLocalPosition({-40, 2});
    AddIconButton(row, ("LevelButton" + std::to_string(level)).c_str(), "ui_button_round_gold",
                  "ui_icon_play", 100, {330, 0}, 0, [] {});
  }
  auto& scrollbar = canvas.AddChild<engine::Scrollbar>("LevelScrollbar", Vec2{30, 780});
  scrollbar.Track().sprite = "ui_scroll_track";
  scrollbar.Track().slice = kScrollSlice;
  scrollbar.Handle().sprite = "ui_scroll_handle";
  scrollbar.Handle().slice = kScrollSlice;
  // The list's right edge is at 390 and the bar starts at 407, so it stands beside the rows. It is
  // a sibling of the list, which is why it has to be connected explicitly below.
  scrollbar.SetLocalPosition({422, -222});
  list.SetVerticalScrollbar(&scrollbar);

  // The bottom bar shows and hides the window from every direction, outside the stack.
  auto& bottom = AddImage(canvas, "BottomBar", "ui_bar_bottom", {1080, 250}, {0, 0}, kBottomBarSlice);
  bottom.stretchX = true;
  bottom.anchor = bottom.pivot = {0.5f, 0.0f};
  // A separate node of fixed width holds the buttons, so they stay together in the middle while
  // the bar image stretches with the window.
  auto& controls = canvas.AddChild<engine::UiNode>("Directions", Vec2{1080, 250});
  controls.anchor = controls.pivot = {0.5f, 0.0f};
  struct Direction {
    const char* name;
    bool show;
    WinAnimDirection direction;
    // The arrow shows the way the window travels: coming from the top it moves down, so the arrow
    // is turned by 180; leaving to the left it is turned by 90.
    float degrees;  // of the arrow, which points up
    const char* base;
  };
  const Direction directions[] = {
      {"ShowFromTop", true, WinAnimDirection::FROM_TOP, 180, "ui_button_round"},
      {"ShowFromLeft", true, WinAnimDirection::FROM_LEFT, -90, "ui_button_round"},
      {"ShowFromRight", true, WinAnimDirection::FROM_RIGHT, 90, "ui_button_round"},
      {"HideToTop", false, WinAnimDirection::TO_TOP, 0, "ui_button_round_red"},
      {"HideToLeft", false, WinAnimDirection::TO_LEFT, 90, "ui_button_round_red"},
      {"HideToRight", false, WinAnimDirection::TO_RIGHT, -90, "ui_button_round_red"},
      {"HideToBottom", false, WinAnimDirection::TO_BOTTOM, 180, "ui_button_round_red"},
  };
  for (int i = 0; i < 7; ++i) {
    // Copied, and captured by value below, because the table is local to this function while the
    // handlers run long after it has returned.
    const Direction d = directions[i];
    // The centres run from -444 to 444 in steps of 148, so the seven buttons, each 124 wide, are
    // centred with gaps of 24.
    AddIconButton(controls, d.name, d.base, "ui_icon_arrow", 124, {-444.0f + 148.0f * i, 118}, d.degrees,
                  [&menu, d] {
                    // A press during an animation is dropped, so two movements never start over
                    // each other from here. The calls below go to the window itself and leave the
                    // menu's current window unchanged.
                    if (!menu.window || menu.IsWindowsMoving()) return;
                    d.show ? menu.window->ShowWindow(d.direction) : menu.window->HideWindow(d.direction);
                  });
  }

  // The dimming background, the windows over it, and the menu that stacks them.
  auto& dim = canvas.AddChild<UIBackground>();
  menu.background = dim;
  // Both pointers have to be set before the HoldWindow calls, which dereference them. They also
  // satisfy the null tests in the handlers above.
  menu.window = &canvas.AddChild<GalleryWindow>();
  menu.helpWindow = &canvas.AddChild<GalleryHelpWindow>();
  menu.HoldWindow(*menu.window);
  menu.HoldWindow(*menu.helpWindow);
  menu.AnswerBackKeyOf(canvas);
}

}  // namespace velvoria
