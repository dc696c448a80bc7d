#include "game/progress/LevelResume.h"

#include <cstdio>

#include "game/model/LevelOptions.h"
#include "game/progress/LifesManager.h"

namespace velvoria {

std::optional<std::string> LevelResume::Stored(const GameStore& store) {
  // An absent entry gives nullopt, which keeps it apart from a stored but empty text.
  if (!store.Has(StoreKeys::LevelInProgress)) return std::nullopt;
  return store.ReadText(StoreKeys::LevelInProgress);
}

bool LevelResume::IsStored(const GameStore& store) {
  return store.Has(StoreKeys::LevelInProgress);
}

void LevelResume::Save(const std::string& text, const GameStore& store) {
  // A daily level is not kept across a crash: its record lives under its date, not a level number.
  if (LevelOptions::DailyLevelDate != 0) return;
  store.WriteText(StoreKeys::LevelInProgress, text);
}

void LevelResume::Clear(const GameStore& store) {
  store.Remove(StoreKeys::LevelInProgress);
}

void LevelResume::Leave() {
  resumeRequested_ = false;
  LifesManager* lives = LifesManager::Instance;
  if (lives && lives->NeedRemoveLife()) {
    lives->OnLevelFailed();  // takes the life and drops the kept board
    return;
  }
  Clear();
}

void LevelResume::Discard(const std::string& reason) {
  resumeRequested_ = false;
  std::fprintf(stderr,
               "velvoria: the interrupted level cannot be resumed (%s); it is dropped, its life kept\n",
               reason.c_str());
  GameStore::Active().Commit([] {
    if (LifesManager* lives = LifesManager::Instance) lives->DropReservation();
    Clear();
  });
}

bool LevelResume::TakeResumeRequest() {
  // Copied before the reset, so one request is answered with true only once.
  const bool requested = resumeRequested_;
  resumeRequested_ = false;
  return requested;
}

}  // namespace velvoria
