#pragma once
// One game per profile: a lock on a file in the profile folder, held for the life of the object. The
// system lets it go when the process ends however it ends (killed, crashed), so a lock is never left
// behind. Two copies of the game on one profile would each play on their own copy of the progress and
// overwrite each other's (one's reward lost to the other's purchase), so the second one is refused.

#include <filesystem>
#include <string>

namespace velvoria::engine {

class ProfileLock {
 public:
  enum class State {
    Held,     // this process has the profile
    InUse,    // another process has it
    Unlocked  // no lock file can be made here (a read-only folder): nothing can be saved there either,
              // so nothing is overwritten, and the game goes on
  };

  // Takes the lock on "settings.lock" in `folder` (made if missing), without waiting.
  explicit ProfileLock(const std::filesystem::path& folder);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  State GetState() const { return state_; }
  // The process holding the profile as it wrote itself into the lock file (0 when unknown), for
  // InUse.
  long Holder() const { return holder_; }
  // The refusal for InUse, one line: which profile, and which process has it.
  std::string InUseMessage() const;

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Unlocked;
  long holder_ = 0;
};

}  // namespace velvoria::engine
