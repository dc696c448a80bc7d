// GameBoard blockers and missions: open/close cells, substrate hints, drag items reaching their
// targets, and the mission counts of removed stones, substrates and bees.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/board/GameBoard.h"

namespace velvoria {

// Flipping every open/close cell after a move comes with the blocker rules.
void GameBoard::UpdateOpenClose() {}

// Shaking the last substrates while the player waits comes with the blocker rules.
void GameBoard::UpdateSubstrateHints() {}

// Collecting drag items that reached a target comes with the missions.
void GameBoard::TryCollectDragItems() {}

// Which mission items the generators should release comes with the missions.
void GameBoard::CheckIfNewItemsNeeded() {}
void GameBoard::TryDropCollectableItem(Item& item) {
  (void)item;
}

// Counting a collected mission item comes with the missions.
void GameBoard::OnItemCollected(ItemType type) {
  (void)type;
}

// Counting collected numbers comes with the COLLECT_NUMBERS mission.
void GameBoard::OnNumberCollected(int number, engine::Vec2 worldPosition) {
  (void)number;
  (void)worldPosition;
}

// Counting cleared substrates and freed bees comes with the missions.
void GameBoard::OnSubstrateDestroyed() {}
void GameBoard::OnBeeFree() {}

// The mission display gives the place of each mission item's icon. Until it exists, collected items fly
// to the top centre of the view.
engine::Vec2 GameBoard::GetCollectItemsPosition(ItemType type) const {
  (void)type;
  const engine::Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  if (!camera) return {0.0f, 10.0f};
  return camera->position + engine::Vec2{0.0f, camera->orthographicSize};
}

}  // namespace velvoria
