#include "game/map/Map.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include "game/map/MapMenu.h"
#include "game/model/LevelCatalogue.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {

Map::Map(MapLayout layout, std::vector<std::optional<LevelHardness>> hardness)
    : UiNode("Map"), layout_(std::move(layout)), hardness_(std::move(hardness)) {
  StretchOverParent();
  // The picture and its path read the same in every language: a right-to-left interface keeps it.
  layoutDirection = engine::LayoutDirection::LeftToRight;
  // The whole window scrolls the picture, which stands in the middle as a column as wide as itself.
  auto& view = AddChild<engine::ScrollView>("MapScroll", engine::Vec2{layout_.width, 1920});
  view.StretchOverParent();
  view.movement = engine::ScrollView::Movement::Clamped;
  view.horizontal = false;
  scroll = &view;
  mapImage = &view.Content();
  mapImage->SetName("MapImage");
  mapImage->size = {layout_.width, layout_.height};
  mapImage->anchor = mapImage->pivot = {0.5f, 1.0f};
  mapImage->SetAnchoredPosition({0, 0});
  for (const MapSection& s : layout_.sections) {
    auto& section =
        mapImage->AddChild<engine::Image>(s.sprite, s.sprite, engine::Vec2{layout_.width, s.height});
    section.anchor = section.pivot = {0.0f, 0.0f};
    section.SetAnchoredPosition({0, s.bottom});
    section.sortingOrder = -5;
    // Shown by the visibility pass once the map is laid out: the first frame would otherwise load
    // every screen-sized section.
    section.SetActive(false);
    sections.push_back(&section);
  }
  for (const MapLevelPlace& place : layout_.levels) {
    auto& button = mapImage->AddChild<LevelButton>(place.level);
    button.anchor = {0.0f, 0.0f};
    button.SetAnchoredPosition(place.position);
    levelButtons.push_back(&button);
  }
  playerAvatar = &mapImage->AddChild<Avatar>();
  playerAvatar->sortingOrder = 5;
  friendAvatars = &mapImage->AddChild<FriendAvatars>();
  view.onValueChanged.Add([this](engine::Vec2) { VisibilityPass(); });
}

// Searches depth first, starting with the node itself, and gives null when the tree holds no Map.
Map* Map::FindIn(engine::Node& root) {
  if (auto* map = dynamic_cast<Map*>(&root)) return map;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (Map* map = FindIn(root.Child(i))) return map;
  return nullptr;
}

void Map::ComputeOffsets() {
  // The layout is applied first so that the height read next is the current one. A 5000-unit
  // picture in a 1920-unit view can move 1540 either way; one shorter than the view cannot move.
  scroll->ApplyLayout();
  viewHeight_ = scroll->LocalRect().Size().y;
  maxOffsetY = std::max(0.0f, (layout_.height - viewHeight_) * 0.5f);
}

void Map::SetUpButtons() {
  for (LevelButton* button : levelButtons) {
    // The look of a level follows its record's difficulty.
    const std::size_t index = static_cast<std::size_t>(button->levelNumber - 1);
    if (index < hardness_.size()) {
      if (hardness_[index]) button->Hardness = *hardness_[index];
    } else if (std::optional<LevelHardness> hardness =
                   LevelCatalogue::Default().Hardness(button->levelNumber)) {
      button->Hardness = *hardness;
    }
    button->SetUp();
  }
}

void Map::LayOut() {
  if (laidOut_) return;
  laidOut_ = true;
  // Must come before CentreOn, whose offset is clamped to the maxOffsetY measured here.
  ComputeOffsets();
  SetUpButtons();
  if (LevelButton* newest = AvatarButton(PlayerDataManager::LastOpenLevel())) CentreOn(*newest);
  playerAvatar->SetPicture(avatarSprite);
  VisibilityPass();
}

void Map::Update() {
  if (!laidOut_) return;
  // The mouse wheel scrolls too: a notch up shows higher levels.
  if (const engine::Input* input = W().GetServices().input;
      input && input->WheelTurned() != 0.0f && !scroll->IsDragging() && !WindowOpen())
    SetPictureOffset(PictureOffset() - input->WheelTurned() * kWheelStep);
  ScrollByKeys();
  // A resized window changes how far the picture can move.
  const float height = scroll->LocalRect().Size().y;
  if (height != viewHeight_) {
    const float offset = PictureOffset();
    ComputeOffsets();
    SetPictureOffset(offset);
    VisibilityPass();
  }
}

// PageUp and PageDown scroll a screen less a wheel step; the arrows the focus could not follow (no
// level button that way on screen) scroll a wheel step, so the next buttons come into view.
void Map::ScrollByKeys() {
  engine::Input* input = W().GetServices().input;
  if (!input || scroll->IsDragging() || WindowOpen()) return;
  using engine::Navigation;
  const float page = std::max(scroll->LocalRect().Size().y - kWheelStep, kWheelStep);
  float notches = 0.0f;
  if (input->Navigated(Navigation::PAGE_UP)) notches += page / kWheelStep;
  if (input->Navigated(Navigation::PAGE_DOWN)) notches -= page / kWheelStep;
  if (input->Navigated(Navigation::UP)) notches += 1.0f;
  if (input->Navigated(Navigation::DOWN)) notches -= 1.0f;
  for (Navigation n : {Navigation::PAGE_UP, Navigation::PAGE_DOWN, Navigation::UP, Navigation::DOWN})
    input->TakeNavigation(n);
  if (notches != 0.0f) SetPictureOffset(PictureOffset() - notches * kWheelStep);
}

float Map::PictureOffset() const {
  const float n = scroll->NormalizedPosition().y;
  // Normalized 1 is the picture's top and gives -maxOffsetY, 0.5 gives 0, and 0 is the bottom and
  // gives +maxOffsetY.
  return maxOffsetY * (1.0f - 2.0f * n);
}

void Map::SetPictureOffset(float offset) {
  offset = std::clamp(offset, -maxOffsetY, maxOffsetY);
  // The inverse of PictureOffset. When the picture cannot move, the division is skipped and it
  // rests at its top end.
  const float n = maxOffsetY > 0 ? (1.0f - offset / maxOffsetY) * 0.5f : 1.0f;
  scroll->StopMovement();
  scroll->SetNormalizedPosition({0.0f, n});
  VisibilityPass();
}

void Map::CentreOn(const LevelButton& button) {
  // In a 5000-unit picture a button at 4000 lies 1500 above the centre, so the picture moves by
  // -1500. A button at 4900 would need -2400 and is clamped, so levels near the ends do not reach
  // the middle.
  const float y = button.AnchoredPosition().y - layout_.height * 0.5f;  // from the picture's centre
  SetPictureOffset(-y);
}

void Map::VisibilityPass() {
  // Heights on the screen, counted from the view's bottom edge.
  const float bottom = mapImage->CanvasRect().min.y - scroll->CanvasRect().min.y;
  const float top = viewHeight_ + kVisibleMargin;
  // Tests a single point, so kVisibleMargin has to cover the part of a button that reaches beyond
  // it.
  auto visible = [&](float y) { return y > -kVisibleMargin && y < top; };
  for (LevelButton* button : levelButtons) button->SetActive(visible(bottom + button->AnchoredPosition().y));
  for (engine::Node* effect : mapEffects)
    if (auto* widget = dynamic_cast<engine::UiNode*>(effect))
      effect->SetActive(visible(bottom + widget->AnchoredPosition().y));
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const MapSection& s = layout_.sections[i];
    // A section is tested by its whole span, since a tall one can fill the view with both ends
    // outside it. The index works for both lists because the constructor adds one node per layout
    // section, in order.
    const float low = bottom + s.bottom, high = low + s.height;
    sections[i]->SetActive(high > -kVisibleMargin && low < top);
  }
}

std::vector<std::size_t> Map::SectionsShownAt(const MapLayout& layout, int level, float viewHeight) {
  // The button AvatarButton() centres on: the level's own, or the last for a level beyond the map.
  const MapLevelPlace* place = nullptr;
  for (const MapLevelPlace& p : layout.levels)
    if (p.level == level) place = &p;
  if (!place && !layout.levels.empty() && level > layout.levels.back().level) place = &layout.levels.back();
  if (!place) return {};
  // As CentreOn() and SetPictureOffset() place it: the picture's bottom above the view's bottom.
  const float most = std::max(0.0f, (layout.height - viewHeight) * 0.5f);
  const float offset = std::clamp(layout.height * 0.5f - place->position.y, -most, most);
  const float bottom = (viewHeight - layout.height) * 0.5f + offset;
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < layout.sections.size(); ++i) {
    const float low = bottom + layout.sections[i].bottom, high = low + layout.sections[i].height;
    if (high > -kVisibleMargin && low < viewHeight + kVisibleMargin) shown.push_back(i);
  }
  return shown;
}

LevelButton* Map::ButtonOf(int level) const {
  for (LevelButton* button : levelButtons)
    if (button->levelNumber == level) return button;
  return nullptr;
}

bool Map::WindowOpen() const {
  MapMenu* menu = MapMenu::Instance;
  return menu && (menu->CurrentWindow() || menu->IsWindowsMoving());
}

LevelButton* Map::AvatarButton(int level) const {
  if (LevelButton* own = ButtonOf(level)) return own;
  // A level past the last button uses that button: with 50 buttons, level 51 stands on 50. This
  // relies on the layout listing its highest level last.
  if (!levelButtons.empty() && level > levelButtons.back()->levelNumber) return levelButtons.back();
  return nullptr;
}

engine::Vec2 Map::AvatarPosition(int level) const {
  const LevelButton* button = AvatarButton(level);
  // With no button to stand on, the avatar goes to the picture's centre, raised by the same
  // offset.
  return (button ? button->AnchoredPosition() : engine::Vec2{layout_.width * 0.5f, layout_.height * 0.5f}) +
         Avatar::kOffset;
}

void Map::PlaceAvatar() {
  playerAvatar->Place(AvatarPosition(PlayerDataManager::LastOpenLevel()));
}

void Map::MoveAvatar(float seconds) {
  const int last = PlayerDataManager::LastOpenLevel();
  // If both levels resolve to the same button, the distance is zero and Move places the avatar at
  // once.
  playerAvatar->Move(AvatarPosition(last - 1), AvatarPosition(last), seconds);
}

bool Map::RevealButton(const std::string& name) {
  for (LevelButton* button : levelButtons) {
    if (button->Name() != name) continue;
    // An inactive button was outside the view at the last visibility pass; centring on it runs
    // another pass, which switches it back on.
    if (!button->ActiveSelf()) CentreOn(*button);
    return true;
  }
  return false;
}

}  // namespace velvoria
