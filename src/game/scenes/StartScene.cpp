#include "game/scenes/StartScene.h"

#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "game/map/PlayButton.h"
#include "game/scenes/ResumeOffer.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/UIBackground.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::DrawSpace;

// The backdrop: the whole window, canvas and letterbox alike, with a lighter glow.
void AddBackdrop(engine::Node& root) {
  auto& back = root.AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x1B2440));
  back.space = DrawSpace::Interface;
  back.sortingLayer = -10;
  auto& glow = root.AddChild<engine::SpriteRenderer>("Glow", "trail");
  glow.space = DrawSpace::Interface;
  glow.sortingLayer = -9;
  glow.size = {1700, 1700};
  glow.SetLocalPosition({0, 380});
  glow.color = Color::Rgb(0x5A6FD8).WithAlpha(0.30f);
}

}  // namespace

void BuildStartWindows(engine::Node& canvas, StartMenu& menu) {
  // A level the game was interrupted in is offered back before anything else (ResumeOffer.h).
  OfferLevelResume(canvas, menu);
}

void BuildStartScene(engine::Node& root) {
  AddBackdrop(root);

  auto& logo = root.AddChild<engine::SpriteRenderer>("Logo", "logo");
  logo.space = DrawSpace::Interface;
  logo.size = {960, 600};  // the emblem art is 16:10
  logo.SetLocalPosition({0, 380});

  auto& canvas = root.AddChild<engine::UiCanvas>("StartCanvas");
  auto& menu = canvas.AddChild<StartMenu>();
  canvas.AddChild<PlayButton>().SetLocalPosition({0, -330});
  auto& dim = canvas.AddChild<UIBackground>();
  menu.background = dim;
  BuildStartWindows(canvas, menu);
  auto& loading = canvas.AddChild<LoadingPanel>();
  menu.loadingPanel = loading;
  menu.AnswerBackKeyOf(canvas);
}

}  // namespace velvoria
