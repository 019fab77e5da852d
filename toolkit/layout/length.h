#pragma once

#include <cstdint>
#include <optional>

namespace toolkit {

// A length as a style gives it: logical pixels, rems of the window's root font size,
// a percentage of the containing box, or auto.
struct Length {
  enum class Unit : std::uint8_t { Auto, Px, Rem, Percent };
  Unit unit = Unit::Auto;
  float value = 0;

  bool is_auto() const { return unit == Unit::Auto; }
  // Pixels, or none for auto and for a percentage of a size not known yet.
  std::optional<float> resolve(std::optional<float> basis, float rem_size) const {
    switch (unit) {
      case Unit::Px:
        return value;
      case Unit::Rem:
        return value * rem_size;
      case Unit::Percent:
        if (basis) return *basis * value / 100.0f;
        return std::nullopt;
      case Unit::Auto:
        break;
    }
    return std::nullopt;
  }
  // Like resolve(), with 0 for auto and for an unresolvable percentage.
  float resolve_or_zero(std::optional<float> basis, float rem_size) const {
    return resolve(basis, rem_size).value_or(0.0f);
  }
  friend bool operator==(const Length&, const Length&) = default;
};

constexpr Length auto_length() {
  return {};
}
constexpr Length px(float value) {
  return {Length::Unit::Px, value};
}
constexpr Length rems(float value) {
  return {Length::Unit::Rem, value};
}
// `value` in percent: percent(100) is the whole containing box.
constexpr Length percent(float value) {
  return {Length::Unit::Percent, value};
}

template <class T>
struct Edges {
  T top{};
  T right{};
  T bottom{};
  T left{};

  static constexpr Edges all(T value) { return {value, value, value, value}; }
  friend bool operator==(const Edges&, const Edges&) = default;
};

template <class T>
struct Axes {
  T width{};
  T height{};
  friend bool operator==(const Axes&, const Axes&) = default;
};

}  // namespace toolkit
