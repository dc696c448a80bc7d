/*
 * Builds a level badge once and repaints it from saved progress. The constructor creates the halo,
 * the number and the stars, and keeps pointers to them; SetUp then fills them in, so it can run
 * again whenever progress changes. Hardness has to be set before SetUp, which picks the picture
 * from it. A press travels from ButtonAnimation's handler through OnLevelButton to the map menu.
 */
#include "game/map/LevelButton.h"

#include "engine/ui/Image.h"
#include "game/map/MapMenu.h"
#include "game/progress/PlayerDataManager.h"
#include "game/ui/ButtonAnimation.h"

namespace velvoria {

namespace {
constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
}

LevelButton::LevelButton(int level)
    : Button("Level" + std::to_string(level), "map_level_normal", kSize), levelNumber(level) {
  // The locked look is its own picture; it need not be greyed as well.
  disabledTint = engine::Color::White();
  // The newest level's halo stands behind the badge, so the badge keeps its colours.
  auto& glow = AddChild<engine::Image>("CurrentGlow", "map_level_current", engine::Vec2{240, 240});
  glow.drawBelowParent = true;
  // The halo is 240 units wide against the badge's 150, so it must not take presses meant for what
  // lies around the badge.
  glow.raycastTarget = false;
  glow.SetActive(false);
  currentGlow = &glow;
  auto& text = AddChild<engine::Label>("LevelText", std::to_string(level), engine::Vec2{140, 90});
  text.fontSize = 58;
  text.shrinkToFit = true;
  text.color = engine::Color::White();
  text.outline = kInk;
  text.outlineWidth = 5;
  text.SetLocalPosition({0, 4});
  levelText = &text;
  // Stars in an arc over the badge.
  const engine::Vec2 places[3] = {{-52, 70}, {0, 86}, {52, 70}};
  // Addresses of the members, so the loop can fill star1 to star3 in order from the left.
  engine::Node** stars[3] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i) {
    auto& star = AddChild<engine::Image>("Star" + std::to_string(i + 1), "map_star", engine::Vec2{56, 56});
    star.SetLocalPosition(places[i]);
    star.SetLocalRotation(i == 0 ? 14.0f : i == 2 ? -14.0f : 0.0f);
    *stars[i] = &star;
  }
  auto& press = AddChild<ButtonAnimation>();
  press.buttonHandler.Add([this] { OnLevelButton(); });
}

void LevelButton::SetUp() {
  const int last = PlayerDataManager::LastOpenLevel();
  // With 7 as the last open level, levels 1 to 7 are open, 8 is locked and only 7 glows.
  const bool open = levelNumber <= last;
  SetInteractable(open);
  levelText->text = open ? std::to_string(levelNumber) : std::string();
  switch (Hardness) {
    case LevelHardness::EASY:
    case LevelHardness::NORMAL:
      sprite = open ? buttonSprites.normalOpen : buttonSprites.normalClose;
      break;
    case LevelHardness::HARD:
      sprite = open ? buttonSprites.hardOpen : buttonSprites.hardClose;
      break;
    case LevelHardness::VERY_HARD:
      sprite = open ? buttonSprites.veryHardOpen : buttonSprites.veryHardClose;
      break;
    default:
      break;
  }
  // A locked button is not interactable, so the disabled picture must match the one just chosen.
  disabledSprite = sprite;
  const int stars = PlayerDataManager::GetLevelStars(levelNumber);
  star1->SetActive(stars > 0);
  star2->SetActive(stars > 1);
  star3->SetActive(stars == 3);
  currentGlow->SetActive(levelNumber == last);
}

void LevelButton::OnLevelButton() {
  if (MapMenu* menu = MapMenu::Instance) menu->OnLevelButton(levelNumber);
}

}  // namespace velvoria
