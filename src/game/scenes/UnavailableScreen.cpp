#include "game/scenes/UnavailableScreen.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/TextRenderer.h"
#include "game/model/SceneIndexes.h"
#include "game/services/Localisation.h"

namespace velvoria {

namespace {

using engine::Color;

// Over everything else of the scene it is shown in.
constexpr int kLayer = 100;

// A text of the screen; `pivotY` 0 grows a wrapped text upwards from `y`, 1 downwards.
engine::UiText& AddText(engine::Node& parent, const char* name, const char* key, float size, Color color,
                        float y, float pivotY) {
  auto& text = parent.AddChild<engine::UiText>(name, Localisation::GetString(key));
  text.richText = false;
  text.size = size;
  text.maxWidth = 980;
  text.pivot = {0.5f, pivotY};
  text.color = color;
  text.sortingLayer = kLayer;
  text.sortingOrder = 1;
  text.SetLocalPosition({0, y});
  return text;
}

}  // namespace

UnavailableScreen::UnavailableScreen(What what, std::string reason)
    : engine::Node(what == What::Level ? "LevelUnavailable" : "ScreenUnavailable"),
      what_(what),
      reason_(std::move(reason)) {
  auto& back = AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x232448));
  back.space = engine::DrawSpace::Interface;
  back.sortingLayer = kLayer;
  const bool level = what == What::Level;
  // Looked up now rather than when the texts start, so the very first frame reads right. A long title
  // wraps upwards and a long sentence downwards, so the two never meet.
  auto& title = AddText(*this, "Title", level ? "LevelUnavailable" : "ScreenUnavailable", 84,
                        Color::Rgb(0xFFF4D6), 130, 0.0f);
  title.outline = Color::Rgb(0x0E1326);
  title.outlineWidth = 4;
  AddText(*this, "Detail", level ? "LevelUnavailableText" : "ScreenUnavailableText", 54, Color::Rgb(0xDDE2FF),
          60, 1.0f);
  AddText(*this, "Back", "TapToGoBack", 60, Color::Rgb(0xF6C443), -300, 0.5f);
}

void UnavailableScreen::Update() {
  const engine::Input* input = W().GetServices().input;
  if (leaving_ || !input || !(input->PointerPressedThisFrame() || input->BackPressed())) return;
  leaving_ = true;
  engine::SceneManager& scenes = W().Scenes();
  scenes.LoadScene(scenes.HasScene(SceneIndexes::Map) ? SceneIndexes::Map : SceneIndexes::Start);
}

}  // namespace velvoria
