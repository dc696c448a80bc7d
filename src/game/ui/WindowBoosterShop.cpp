/*
 * Sells packs of one booster kind, which is held on the class and so shared by every live shop.
 * Each shop registers itself when constructed and leaves the list when destroyed; SetBoosterType
 * stores the kind and redraws them all through Apply. Buy charges for the kind current at the
 * press, and its result decides whether the shop closes, sends the player to the gold shop or
 * stays as it is.
 */
#include "game/ui/WindowBoosterShop.h"

#include <algorithm>

#include "game/meta/Shops.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

// A valid starting kind, because the constructor already draws prices and texts before anyone has
// chosen one.
BoosterType WindowBoosterShop::currentBooster = BoosterType::POWER_HIT;

// A static inside the function is created on first use, so it is ready whenever the first shop is
// constructed. The pointers are not owned.
std::vector<WindowBoosterShop*>& WindowBoosterShop::Live() {
  static std::vector<WindowBoosterShop*> live;
  return live;
}

WindowBoosterShop::WindowBoosterShop() : AnimatedWindow("WindowBoosterShop", {920, 1320}) {
  Live().push_back(this);
  AddWindowFrame(*this, "Boosters");
  boosterImages.push_back(&AddPicture(*this, "BoosterImage", "", {250, 250}, {0, 400}));
  boosterName = &AddWords(*this, "BoosterName", "", {740, 80}, {0, 235}, 56, kTitle);
  boosterDescription = &AddWords(*this, "BoosterDescription", "", {740, 140}, {0, 135}, 42, kBody);
  boosterDescription->minFontSize = 26;
  const int packs[] = {1, 3, 6};
  // Runs parallel to packs: entry i receives the price label of pack i, so the two lists must keep
  // the same order.
  engine::Label** prices[] = {&Buy1Price, &Buy3Price, &Buy6Price};
  for (int i = 0; i < 3; ++i) {
    const int n = packs[i];
    const std::string tag = std::to_string(n);
    auto& row = AddPicture(*this, "Pack" + tag, "ui_row", {780, 190}, {0, -60.0f - 215.0f * i}, kRowSlice);
    boosterImages.push_back(&AddPicture(row, "Image", "", {140, 140}, {-300, 0}));
    AddNumber(row, "Count", {160, 100}, {-150, 0}, 64, kTitle).text = "x" + tag;
    // The pack size is captured by value, so each button keeps its own 1, 3 or 6 after the loop
    // ends.
    auto& buy =
        AddPill(row, "BuyBooster" + tag, "ui_button_gold", "", {300, 140}, {210, 0}, [this, n] { Buy(n); });
    AddPicture(buy, "Coin", "reward_gold", {76, 76}, {-85, 4});
    *prices[i] = &AddNumber(buy, "Price", {160, 90}, {35, 4}, 56, engine::Color::White());
  }
  AddGoldBalance(*this);
  // Comes last because it writes through the labels and the four pictures made above.
  Apply();
}

// Without this, the next SetBoosterType would call Apply on a destroyed shop.
WindowBoosterShop::~WindowBoosterShop() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The switch has no default, so a compiler can warn when a new kind lacks a case; the return after
// it covers values outside the enum's names.
std::string WindowBoosterShop::DescriptionKey(BoosterType type) {
  switch (type) {
    case BoosterType::ADDITIONLA_MOVES:
      return "AddMovesDescr";
    case BoosterType::POWER_HIT:
      return "PowerHitDescr";
    case BoosterType::REPLACE:
      return "ReplaceDescr";
    case BoosterType::DESTROY_ONE_TYPE:
      return "MeteorsDescr";
    case BoosterType::MERGE_ONE_TYPE:
      return "MergeOneTypeDescr";
    case BoosterType::LINE_DESTROYERS:
      return "BombLineDescr";
    case BoosterType::CROSSDESTROYER:
      return "CrossDestroyerDescr";
    case BoosterType::COLOR_BOMB:
      return "ColorBombmDescr";
  }
  return "PowerHitDescr";
}

std::string WindowBoosterShop::NameKey(BoosterType type) {
  switch (type) {
    case BoosterType::ADDITIONLA_MOVES:
      return "AddMovesName";
    case BoosterType::POWER_HIT:
      return "PowerHitName";
    case BoosterType::REPLACE:
      return "ReplaceName";
    case BoosterType::DESTROY_ONE_TYPE:
      return "MeteorsName";
    case BoosterType::MERGE_ONE_TYPE:
      return "MergeOneTypeName";
    case BoosterType::LINE_DESTROYERS:
      return "BombLineName";
    case BoosterType::CROSSDESTROYER:
      return "CrossDestroyerName";
    case BoosterType::COLOR_BOMB:
      return "ColorBombName";
  }
  return "PowerHitName";
}

void WindowBoosterShop::SetBoosterType(BoosterType type) {
  // Stored before the loop, since Apply reads the kind from here and takes no argument.
  currentBooster = type;
  for (WindowBoosterShop* shop : Live()) shop->Apply();
}

// The sizes 1, 3 and 6 repeat those in the constructor and must change together with them.
void WindowBoosterShop::Apply() {
  const BoosterType type = currentBooster;
  Buy1Price->text = std::to_string(Shops::PackPrice(type, 1));
  Buy3Price->text = std::to_string(Shops::PackPrice(type, 3));
  Buy6Price->text = std::to_string(Shops::PackPrice(type, 6));
  boosterDescription->SetKey(DescriptionKey(type));
  boosterName->SetKey(NameKey(type));
  for (engine::Image* image : boosterImages) image->sprite = BoosterSprite(type);
}

void WindowBoosterShop::Buy(int n) {
  // Presses are ignored while the window moves, so a second tap as it closes after a purchase does
  // not buy another pack.
  if (IsMoving()) return;
  switch (Shops::BuyBoosterPack(currentBooster, n)) {
    case Purchase::Bought:
      CloseThroughStack(*this);
      break;
    case Purchase::NotEnoughGold:
      ShowGoldShopOfActiveScene(*this);
      break;
    case Purchase::Unavailable:
      break;
  }
}

namespace MetaUi {

// Does nothing if the scene has no booster shop or menu, or while windows are moving; the shared
// kind then stays unchanged too. The kind is set after opening, which redraws the shop whatever
// its own set-up showed.
void ShowBoosterShopOfScene(engine::Node& from, BoosterType type) {
  WindowBoosterShop* shop = FindInScene<WindowBoosterShop>(from);
  if (!shop) return;
  SceneMenu* menu = MenuOf(from);
  if (!menu || menu->IsWindowsMoving()) return;
  menu->ShowWindow(*shop);
  WindowBoosterShop::SetBoosterType(type);
}

}  // namespace MetaUi

}  // namespace velvoria
