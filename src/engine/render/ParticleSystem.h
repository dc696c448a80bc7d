#pragma once
// A particle emitter: while playing it emits `rate` particles per second at its position, each living
// `lifetime` seconds, flying off at a speed within `speedRange` in a direction within `spread` degrees
// of `direction`, pulled by `gravity`, its colour and size running from their start to their end values
// over its life. Particles live in world space, so a moving emitter leaves a trail; a stopped emitter lets
// its particles die out. Freed bees, debris and effects use it; every particle is one sprite command.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class ParticleSystem : public RendererNode {
 public:
  explicit ParticleSystem(std::string name = {}) : RendererNode(std::move(name)) {}

  // Settings.
  std::string sprite;           // the particle picture
  float rate = 20.0f;           // particles per second while playing
  float lifetime = 0.6f;        // seconds
  Vec2 direction{0.0f, 1.0f};   // the mean direction of emission
  float spread = 180.0f;        // degrees either side of `direction`
  Vec2 speedRange{0.5f, 1.5f};  // units per second, lowest and highest
  Vec2 gravity{0.0f, 0.0f};     // units per second squared
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  float startSize = 0.2f;  // units
  float endSize = 0.05f;

  // Starts and stops emitting; Emit adds `count` particles at once (a burst).
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Emit(int count);
  // Particles alive now.
  std::size_t Count() const { return particles_.size(); }
  // Seeds the emitter's own random source (tests and replays).
  void Seed(std::uint64_t seed) { random_.Seed(seed); }

  void Update() override;
  void Draw(DrawList& list) const override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
  };
  void Spawn();

  std::vector<Particle> particles_;
  Random random_{0x9A87u};
  float pending_ = 0.0f;  // particles owed to the rate
  bool playing_ = false;
};

}  // namespace velvoria::engine
