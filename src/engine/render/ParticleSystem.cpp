/*
 * Update moves and ages the live particles, drops the expired ones, then spawns what the rate
 * owes; Draw derives colour and size from age alone. Emit spawns at once, whether or not the
 * emitter is playing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace velvoria::engine {

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // A zero direction gives angle 0, to the right.
  const float base = std::atan2(direction.y, direction.x);
  const float angle = base + random_.Range(-spread, spread) * kPi / 180.0f;
  const float speed = random_.Range(speedRange.x, speedRange.y);
  particles_.push_back({WorldPosition(), Vec2{std::cos(angle), std::sin(angle)} * speed, 0.0f});
}

void ParticleSystem::Update() {
  const float dt = W().GetTime().DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  // Runs before spawning, so new particles keep age 0 until the next Update.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (!playing_) return;
  pending_ += rate * dt;
  // The fraction carries over between frames: 20 per second over 0.12 s owes 2.4, so two spawn and
  // 0.4 waits.
  while (pending_ >= 1.0f) {
    Spawn();
    pending_ -= 1.0f;
  }
}

void ParticleSystem::Draw(DrawList& list) const {
  if (!Drawing() || sprite.empty()) return;
  for (const Particle& p : particles_) {
    const float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = startSize + (endSize - startSize) * t;
    DrawCommand command;
    command.space = DrawSpace::World;
    command.layer = sortingLayer;
    command.order = sortingOrder;
    command.transform.position = p.position;
    command.shape = SpriteDraw{sprite, {size, size}, {0.5f, 0.5f}, Color::Lerp(startColor, endColor, t)};
    list.Add(std::move(command));
  }
}

}  // namespace velvoria::engine
