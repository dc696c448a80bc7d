#include "game/map/MapPreparation.h"

#include "game/model/LevelCatalogue.h"

namespace velvoria {

float MapPreparation::Step() {
  if (done_ || !prepared_) {
    // A new load starts over.
    prepared_ = Prepared{};
    nextLevel_ = 0;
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
  for (int i = 0; i < kFilesPerPiece && nextLevel_ <= last; ++i, ++nextLevel_) {
    p.hardness.push_back(LevelCatalogue::Default().Hardness(nextLevel_));
  }
  if (nextLevel_ > last) {
    done_ = true;
    return 1.0f;
  }
  return 0.1f + 0.9f * float(nextLevel_ - 1) / float(last);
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
