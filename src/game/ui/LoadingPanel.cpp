/*
 * Builds the covering screen in the constructor and leaves it inactive. ShowLoadingPanel stores
 * the running load and activates the panel, and Update then carries the load's progress to the
 * slider through BarValue. The panel only reads the operation: it neither starts the load nor
 * switches the scene.
 */
#include "game/ui/LoadingPanel.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

namespace {
constexpr engine::SpriteSlice kGrooveSlice{20, 0, 20, 0, 1.0f};
}

LoadingPanel::LoadingPanel(std::string name) : UiNode(std::move(name)) {
  StretchOverParent();
  raycastTarget = true;  // nothing under it can be pressed while the next scene loads
  overrideSorting = true;
  sortingLayer = 40;
  auto& back = AddChild<engine::Image>("LoadingBackdrop", "", engine::Vec2{1080, 1920});
  back.StretchOverParent();
  back.color = engine::Color::Rgb(0x1B2440);
  auto& glow = AddChild<engine::Image>("LoadingGlow", "trail", engine::Vec2{1500, 1500});
  glow.color = engine::Color::Rgb(0x5A6FD8).WithAlpha(0.30f);
  glow.SetLocalPosition({0, 300});
  auto& logo = AddChild<engine::Image>("LoadingLogo", "logo", engine::Vec2{800, 500});
  logo.SetLocalPosition({0, 300});
  auto& label = AddChild<LocalisedLabel>("LoadingText", "Loading", engine::Vec2{800, 100});
  label.fontSize = 64;
  label.shrinkToFit = true;
  label.color = engine::Color::Rgb(0xFFF4D6);
  label.outline = engine::Color::Rgb(0x1B1436);
  label.outlineWidth = 3;
  label.SetLocalPosition({0, -230});
  auto& slider = AddChild<engine::Slider>("LoadingSlider", engine::Vec2{720, 70});
  slider.Track().sprite = "ui_slider_track";
  slider.Track().slice = kGrooveSlice;
  slider.Fill().sprite = "ui_slider_fill";
  slider.Fill().slice = kGrooveSlice;
  // The slider is a display here: without a handle and without input the player cannot drag it
  // away from the load's progress.
  slider.Handle().visible = false;
  slider.inputEnabled = false;
  slider.SetValueWithoutNotify(0.0f);
  slider.SetLocalPosition({0, -340});
  loadingSlider = &slider;
  SetActive(false);
}

// A progress of 0.34 gives 0.4 and one of 0.9 gives 1; the clamp also holds a negative value at 0.
float LoadingPanel::BarValue(float progress) {
  return std::clamp(progress / 0.85f, 0.0f, 1.0f);
}

void LoadingPanel::ShowLoadingPanel(std::shared_ptr<const engine::SceneManager::LoadOperation> operation) {
  // The shared pointer keeps the operation alive for Update even when the caller lets go of it.
  asyncOperation = std::move(operation);
  // The bar is set before the panel becomes active, so a panel used again does not first show
  // where the previous load ended.
  if (loadingSlider)
    loadingSlider->SetValueWithoutNotify(asyncOperation ? BarValue(asyncOperation->progress) : 0);
  SetActive(true);
}

void LoadingPanel::Update() {
  if (asyncOperation && loadingSlider)
    loadingSlider->SetValueWithoutNotify(BarValue(asyncOperation->progress));
}

}  // namespace velvoria
