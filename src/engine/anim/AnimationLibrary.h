#pragma once
// Loads animation clips and animator controllers by resource name ("Animations/Window" is
// data/Animations/Window.json) and keeps each once: every window shares the one window controller and
// its clips. A file that cannot be read or is wrong is reported once on standard error, naming the file
// and the place, and yields none; whoever asked then animates nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace velvoria::engine {

class ResourceLoader;

class AnimationLibrary {
 public:
  explicit AnimationLibrary(const ResourceLoader& loader) : loader_(loader) {}

  std::shared_ptr<const AnimationClip> Clip(const std::string& name, AnimationError* error = nullptr);
  std::shared_ptr<const AnimatorController> Controller(const std::string& name,
                                                       AnimationError* error = nullptr);
  // Every refusal so far, in order.
  const std::vector<AnimationError>& Errors() const { return errors_; }

  // The library over the game's data folder.
  static AnimationLibrary& Default();

 private:
  std::optional<std::string> Read(const std::string& name, AnimationError* error);
  void Report(const AnimationError& error);

  const ResourceLoader& loader_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, AnimationError> refused_;  // by resource name: asked again, the same answer
  std::vector<AnimationError> errors_;
};

}  // namespace velvoria::engine
