#pragma once

// Logical-pixel geometry shared by windows and the platform.
namespace toolkit {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Bounds {
  Point origin;
  Size size;

  // A rectangle of `size` centred in `outer`.
  static Bounds centered_in(const Bounds& outer, Size size) {
    return {{outer.origin.x + (outer.size.width - size.width) / 2,
             outer.origin.y + (outer.size.height - size.height) / 2},
            size};
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace toolkit
