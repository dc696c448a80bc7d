/*
 * Fills the label with the stored gold when it is built and again at each enabling, then rewrites
 * it from the change event until it is disabled.
 */
#include "game/ui/GoldCointsText.h"

#include "game/progress/PlayerDataManager.h"

namespace velvoria {

GoldCointsText::GoldCointsText(std::string name, engine::Vec2 size) : Label(std::move(name), {}, size) {
  text = std::to_string(PlayerDataManager::Gold());
}

void GoldCointsText::OnEnable() {
  // What changed while it was hidden was not heard.
  text = std::to_string(PlayerDataManager::Gold());
  // The flag keeps a repeated enable from subscribing twice, and OnDisable from unsubscribing a
  // handler that was not added.
  if (subscribed_) return;
  PlayerDataManager::GoldChanged.Subscribe(this, &GoldCointsText::OnGoldChanged);
  subscribed_ = true;
}

void GoldCointsText::OnDisable() {
  if (!subscribed_) return;
  PlayerDataManager::GoldChanged.Unsubscribe(this, &GoldCointsText::OnGoldChanged);
  subscribed_ = false;
}

void GoldCointsText::OnGoldChanged(int gold) {
  text = std::to_string(gold);
}

}  // namespace velvoria
