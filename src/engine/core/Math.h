#pragma once
// Small value types shared by the whole engine: 2D vectors, colours and angle helpers.
// World positions, interface positions and draw commands are all expressed with these.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velvoria::engine {

inline constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SquaredLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this / l : Vec2{};
  }
  // Component-wise product, for scales.
  constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
  // This vector turned counter-clockwise by `degrees`.
  Vec2 Rotated(float degrees) const {
    float r = degrees * kPi / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }

  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Moves `from` towards `to` by at most `maxStep`, landing exactly on `to`.
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float l = d.Length();
    if (l <= maxStep || l < 1e-9f) return to;
    return from + d / l * maxStep;
  }
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr bool operator==(const Color&) const = default;
  // 0xRRGGBB or 0xRRGGBBAA written as in the palette.
  static constexpr Color Rgb(std::uint32_t rgb) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
  }
  static constexpr Color Rgba(std::uint32_t rgba) {
    return {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
  }
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Clear() { return {255, 255, 255, 0}; }

  // Alpha as a fraction, and a copy with another alpha fraction.
  constexpr float Alpha() const { return a / 255.0f; }
  constexpr Color WithAlpha(float alpha) const {
    return {r, g, b, std::uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
  }
  // Component-wise product (tinting), as sprite renderers do.
  constexpr Color operator*(Color o) const {
    return {std::uint8_t(r * o.r / 255), std::uint8_t(g * o.g / 255), std::uint8_t(b * o.b / 255),
            std::uint8_t(a * o.a / 255)};
  }
  static constexpr Color Lerp(Color x, Color y, float t) {
    auto mix = [t](std::uint8_t p, std::uint8_t q) { return std::uint8_t(p + (q - p) * t + 0.5f); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
  }
};

}  // namespace velvoria::engine
