#include "game/scenes/StartScene.h"

#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::DrawSpace;
using engine::Vec2;

// The backdrop: a tall panel covering the canvas and any letterbox around it, with a lighter glow.
void AddBackdrop(engine::Node& root) {
  auto& back = root.AddChild<engine::PolygonRenderer>("Backdrop");
  back.space = DrawSpace::Interface;
  back.sortingLayer = -10;
  back.points = {{-2000, -2000}, {2000, -2000}, {2000, 2000}, {-2000, 2000}};
  back.color = Color::Rgb(0x1B2440);
  auto& glow = root.AddChild<engine::SpriteRenderer>("Glow", "trail");
  glow.space = DrawSpace::Interface;
  glow.sortingLayer = -9;
  glow.size = {1700, 1700};
  glow.SetLocalPosition({0, 380});
  glow.color = Color::Rgb(0x5A6FD8).WithAlpha(0.30f);
}

}  // namespace

void BuildStartScene(engine::Node& root) {
  AddBackdrop(root);

  auto& logo = root.AddChild<engine::SpriteRenderer>("Logo", "logo");
  logo.space = DrawSpace::Interface;
  logo.size = {960, 600};  // the emblem art is 16:10
  logo.SetLocalPosition({0, 380});

  auto& title = root.AddChild<engine::UiText>("Title", "Velvoria");
  title.size = 150;
  title.color = Color::Rgb(0xFFF4D6);
  title.outline = Color::Rgb(0x0E1326);
  title.outlineWidth = 6;
  title.SetLocalPosition({0, -230});
}

}  // namespace velvoria
