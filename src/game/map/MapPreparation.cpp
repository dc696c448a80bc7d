/*
 * Reads the map's data in small steps held in static state, so that one load is spread over many
 * calls. Step fills the shared record in a fixed order: layout and info, level difficulties, then
 * textures when a screen can prepare them. Take hands the record over only after the last step,
 * and ReadAll drives the same steps in a loop.
 */
#include "game/map/MapPreparation.h"

#include "game/map/Map.h"
#include "game/model/LevelCatalogue.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {

float MapPreparation::Step(const Screen* screen) {
  if (done_ || !prepared_) {
    // A new load starts over.
    prepared_ = Prepared{};
    nextLevel_ = 0;
    sectionsLeft_.reset();
    done_ = false;
  }
  Prepared& p = *prepared_;
  if (nextLevel_ == 0) {
    p.layout = MapLayout::Load(1, &p.layoutProblem);
    p.info = MapInfo::Load(1);
    nextLevel_ = 1;
    if (!p.layout || p.layout->levels.empty()) {
      done_ = true;
      return 1.0f;
    }
    return 0.1f;
  }
  const int last = static_cast<int>(p.layout->levels.size());
  if (nextLevel_ <= last) {
    for (int i = 0; i < kFilesPerPiece && nextLevel_ <= last; ++i, ++nextLevel_) {
      p.hardness.push_back(LevelCatalogue::Default().Hardness(nextLevel_));
    }
    // With 60 levels the first batch ends at nextLevel_ 26 and answers 0.1 + 0.8 * 25 / 60, about
    // 0.43. With textures to come, even the last batch returns, leaving them to later calls.
    if (nextLevel_ <= last || (screen && screen->prepareSprite))
      return 0.1f + 0.8f * float(nextLevel_ - 1) / float(last);
  }
  // The sections the first frame shows, one a piece.
  if (screen && screen->prepareSprite) {
    // Unset means not yet computed, while an empty list means nothing is left to prepare.
    if (!sectionsLeft_)
      sectionsLeft_ = Map::SectionsShownAt(*p.layout, PlayerDataManager::LastOpenLevel(), screen->viewHeight);
    if (!sectionsLeft_->empty()) {
      const MapSection& section = p.layout->sections[sectionsLeft_->back()];
      sectionsLeft_->pop_back();
      screen->prepareSprite(section.sprite, {p.layout->width, section.height});
      if (!sectionsLeft_->empty()) return 0.95f;
    }
  }
  done_ = true;
  return 1.0f;
}

std::optional<MapPreparation::Prepared> MapPreparation::Take() {
  if (!done_ || !prepared_) return std::nullopt;
  std::optional<Prepared> taken = std::move(prepared_);
  prepared_.reset();
  done_ = false;
  return taken;
}

MapPreparation::Prepared MapPreparation::ReadAll() {
  prepared_.reset();
  while (Step() < 1.0f) {
  }
  std::optional<Prepared> all = Take();
  return all ? std::move(*all) : Prepared{};
}

}  // namespace velvoria
