#pragma once
// The level map: the tall picture of the map's scenery scrolling up and down under the player's finger
// (a drag, and a fling that slows after the release, stopping hard at both ends), the level buttons
// along its path and the player's avatar on the newest level. Only what is near the screen is active:
// the visibility pass, run at the start and on every change of the scroll position, switches off the
// buttons, decorations and scenery sections more than 150 units off screen, so the sections' pictures
// are only drawn (and kept) while they can be seen.

#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "game/map/Avatar.h"
#include "game/map/FriendAvatars.h"
#include "game/map/LevelButton.h"
#include "game/map/MapLayout.h"

namespace velvoria {

class Map : public engine::UiNode {
 public:
  // `hardness` holds each level's difficulty from its file, level 1 first, as read beforehand; levels
  // beyond it are read when the buttons are set up.
  explicit Map(MapLayout layout, std::vector<std::optional<LevelHardness>> hardness = {});

  engine::ScrollView* scroll = nullptr;
  engine::UiNode* mapImage = nullptr;  // the picture, the scroll view's content
  Avatar* playerAvatar = nullptr;
  FriendAvatars* friendAvatars = nullptr;  // empty: the game has no friends to show
  std::string avatarSprite = "map_avatar_face";
  std::vector<engine::Node*> mapEffects;
  std::vector<LevelButton*> levelButtons;
  std::vector<engine::Image*> sections;
  float maxOffsetY = 0;

  static constexpr float kVisibleMargin = 150;
  static constexpr float kWheelStep = 240;  // units per notch of the mouse wheel

  // Map layout at the start: sizes, the buttons' set-up, the picture centred on the newest level as far
  // as it goes, the avatar's picture, the visibility pass.
  // Runs once; the map menu calls it before its own start, which places the avatar.
  void LayOut();
  void Start() override { LayOut(); }
  void Update() override;

  void SetUpButtons();
  void VisibilityPass();
  // The picture's centre against the view's centre (y up), and moving it there (clamped to the ends).
  float PictureOffset() const;
  void SetPictureOffset(float offset);
  // Centres the picture on a button's place as far as the ends allow.
  void CentreOn(const LevelButton& button);

  LevelButton* ButtonOf(int level) const;
  // The button the avatar stands on for `level`: its own, or the map's last one for a level beyond the
  // map (the game beaten), so the avatar never floats in the middle of the picture.
  LevelButton* AvatarButton(int level) const;
  // The avatar's place over AvatarButton(level); the picture's origin plus the offset when there is none.
  engine::Vec2 AvatarPosition(int level) const;
  void PlaceAvatar();              // on LastOpenLevel
  void MoveAvatar(float seconds);  // from LastOpenLevel - 1 to LastOpenLevel
  // Brings the named level button on screen (scripts pressing a level by name); false when the map has
  // no such button.
  bool RevealButton(const std::string& name);
  // PageUp / PageDown and the arrows left by the focus scroll the map.
  void ScrollByKeys();

  const MapLayout& Layout() const { return layout_; }
  // The sections (indexes into the layout's) that LayOut() shows in a view `viewHeight` units high,
  // the picture centred on `level`'s button as far as the ends allow; none without such a button. So
  // the pictures the map's first frame draws can be read before it is built.
  static std::vector<std::size_t> SectionsShownAt(const MapLayout& layout, int level, float viewHeight);

  // The first map in a tree, or null.
  static Map* FindIn(engine::Node& root);

 private:
  void ComputeOffsets();
  bool WindowOpen() const;  // a window of the map's menu is open or moving
  MapLayout layout_;
  std::vector<std::optional<LevelHardness>> hardness_;
  float viewHeight_ = 0;
  bool laidOut_ = false;
};

}  // namespace velvoria
