#pragma once
// The panel that covers a scene while the next one loads behind it: the game's backdrop, the emblem, the
// localised "Loading" and a progress bar that follows the background load. Every scene change of the
// start, map and game menus goes through it. The bar reads the load's reported progress divided by
// 0.85, so it is full from 0.85 on (the last stretch of a load is the switch itself). Inactive until
// ShowLoadingPanel; while it is active it takes every touch.

#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiNode.h"

namespace velvoria {

class LoadingPanel : public engine::UiNode {
 public:
  explicit LoadingPanel(std::string name = "LoadingPanel");

  engine::Slider* loadingSlider = nullptr;
  std::shared_ptr<const engine::SceneManager::LoadOperation> asyncOperation;

  // Activates the panel and follows `operation` (null: the panel shows and its bar stays empty).
  void ShowLoadingPanel(std::shared_ptr<const engine::SceneManager::LoadOperation> operation);
  // The bar's value for a reported progress: progress / 0.85, at most 1.
  static float BarValue(float progress);

  void Update() override;
};

}  // namespace velvoria
