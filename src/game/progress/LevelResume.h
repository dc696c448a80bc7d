#pragma once
// A level kept across a crash: while a level is in progress (from its first move until it ends) the board
// of its last idle moment is kept in the store under one key, as the text the board writes for it. At the
// next start the player is offered to go on with it; the answer, or a level that ends, settles the life
// reserved at its first move and drops the kept board. Static: the board writes through it, the lives
// manager and the offer read it, and a request to resume crosses the scene change in it.

#include <optional>
#include <string>

#include "game/model/GameStore.h"

namespace velvoria {

class LevelResume {
 public:
  // The kept board's text, or none.
  static std::optional<std::string> Stored(const GameStore& store = GameStore::Active());
  static bool IsStored(const GameStore& store = GameStore::Active());
  // Keeps `text` as the level's board, committed in one write before it returns.
  static void Save(const std::string& text, const GameStore& store = GameStore::Active());
  // Drops the kept board (the level has ended, or is left).
  static void Clear(const GameStore& store = GameStore::Active());

  // The player's answers to the offer, and what stands for one.
  // Declined: the level counts as left, as if the player had quit it: a life that was reserved for it is
  // taken, and the kept board is dropped.
  static void Leave();
  // A kept board that cannot be resumed (damaged, from another version of its level, unreadable): it is
  // dropped with one line on stderr giving `reason`, and the reservation with it; no life is taken, since
  // the player did nothing to lose the level.
  static void Discard(const std::string& reason);
  // Accepted: the next game scene sets its board up from the kept one (and takes the request).
  static void RequestResume() { resumeRequested_ = true; }
  static bool TakeResumeRequest();
  static bool ResumeRequested() { return resumeRequested_; }

 private:
  static inline bool resumeRequested_ = false;
};

}  // namespace velvoria
