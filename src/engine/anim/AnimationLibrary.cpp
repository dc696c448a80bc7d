/*
 * Hands out clips and controllers by resource name, reading each file at the first request and
 * sharing the result afterwards. A request looks among the loaded ones, then among the refused
 * ones, and only then reads and parses the text. Loading a controller comes back into Clip for
 * each clip its states name, so those clips land in the same cache. Failures are remembered as
 * well, so asking again neither reads the file nor reports it twice.
 */
#include "engine/anim/AnimationLibrary.h"

#include <cstdio>

#include "engine/assets/ResourceLoader.h"

namespace velvoria::engine {

// Built at the first call and kept until the program ends. It holds a reference to the loader,
// which must therefore outlive it.
AnimationLibrary& AnimationLibrary::Default() {
  static AnimationLibrary library(ResourceLoader::Default());
  return library;
}

void AnimationLibrary::Report(const AnimationError& error) {
  errors_.push_back(error);
  std::fprintf(stderr, "velvoria: %s\n", error.ToString().c_str());
}

std::optional<std::string> AnimationLibrary::Read(const std::string& name, AnimationError* error) {
  std::optional<std::string> text = loader_.LoadText(name);
  if (!text && error) *error = {name, "the resource", "is missing"};
  return text;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name, AnimationError* error) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (auto it = refused_.find(name); it != refused_.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  AnimationError e;
  std::optional<AnimationClip> clip;
  if (std::optional<std::string> text = Read(name, &e)) {
    // The resolved path serves the error text alone; the name stands in when there is none.
    const auto path = loader_.Resolve(name);
    clip = ParseClip(*text, path ? path->string() : name, &e);
  }
  if (!clip) {
    // Clip and Controller share refused_, so a name refused by one gets the stored error from the
    // other too.
    refused_[name] = e;
    Report(e);
    if (error) *error = e;
    return nullptr;
  }
  // Set before the clip moves into its shared, const form, after which it can no longer change.
  clip->name = name;
  auto shared = std::make_shared<const AnimationClip>(std::move(*clip));
  clips_[name] = shared;
  return shared;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name,
                                                                       AnimationError* error) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  if (auto it = refused_.find(name); it != refused_.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  AnimationError e;
  std::optional<AnimatorController> controller;
  if (std::optional<std::string> text = Read(name, &e)) {
    const auto path = loader_.Resolve(name);
    // A clip's own refusal is reported once, by Clip(), and named again in the controller's.
    const ClipSource clipOf = [this](const std::string& clip, AnimationError* clipError) {
      return Clip(clip, clipError);
    };
    // A bad clip is reported from inside this call, so Errors() lists it ahead of the controller
    // it spoils.
    controller = ParseController(*text, path ? path->string() : name, clipOf, &e);
  }
  if (!controller) {
    refused_[name] = e;
    Report(e);
    if (error) *error = e;
    return nullptr;
  }
  controller->name = name;
  auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
  controllers_[name] = shared;
  return shared;
}

}  // namespace velvoria::engine
