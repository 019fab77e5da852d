#include "app/kit/motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "kernel/text.h"

namespace kestrov_ide::kit {

std::atomic<bool> animations_paused{false};
std::atomic<bool> animation_drawn{false};

namespace {

// NaN while the clock runs.
std::atomic<double> fixed_motion_seconds{std::numeric_limits<double>::quiet_NaN()};

struct Rgb {
  float r, g, b;
};

float hue_channel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

Rgb to_rgb(toolkit::Hsla c) {
  Rgb rgb{c.l, c.l, c.l};
  if (c.s != 0) {
    float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    float p = 2 * c.l - q;
    rgb = {hue_channel(p, q, c.h + 1.0f / 3), hue_channel(p, q, c.h),
           hue_channel(p, q, c.h - 1.0f / 3)};
  }
  return {std::clamp(rgb.r, 0.0f, 1.0f), std::clamp(rgb.g, 0.0f, 1.0f),
          std::clamp(rgb.b, 0.0f, 1.0f)};
}

toolkit::Hsla to_hsl(Rgb c, float alpha) {
  float max = std::max({c.r, c.g, c.b});
  float min = std::min({c.r, c.g, c.b});
  float l = (max + min) / 2;
  if (max == min || l <= 0 || l >= 1) return {0, 0, l, alpha};
  float d = max - min;
  float s = l > 0.5f ? d / (2 - max - min) : d / (max + min);
  float h = 0;
  if (max == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (max == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  return {h / 6, s, l, alpha};
}

}  // namespace

bool reduce_motion_for(const char* value) {
  if (value == nullptr) return false;
  std::string_view text(value);
  if (kestrov_kernel::first_invalid_utf8(text)) return false;
  return text != "0";
}

bool reduce_motion() {
  static const bool reduced = reduce_motion_for(std::getenv("KESTROV_IDE_REDUCE_MOTION"));
  return reduced;
}

bool motion_still() {
  return animations_paused.load(std::memory_order_relaxed) || reduce_motion();
}

void mark_animation_drawn() {
  animation_drawn.store(true, std::memory_order_release);
}

bool take_animation_redraw() {
  bool drawn = animation_drawn.exchange(false, std::memory_order_acq_rel);
  // A fixed clock draws the same frame again: nothing moves, so nothing asks for one.
  const bool clock_fixed = !std::isnan(fixed_motion_seconds.load(std::memory_order_relaxed));
  return drawn && !motion_still() && !clock_fixed;
}

std::chrono::steady_clock::time_point MotionEpoch::operator()() const {
  static const std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
  return epoch;
}

double motion_seconds() {
  double fixed = fixed_motion_seconds.load(std::memory_order_relaxed);
  if (!std::isnan(fixed)) return fixed;
  auto epoch = MOTION_EPOCH();
  auto now = std::chrono::steady_clock::now();
  if (now <= epoch) return 0;
  return std::chrono::duration<double>(now - epoch).count();
}

void fix_motion_clock(std::optional<double> seconds) {
  fixed_motion_seconds.store(seconds ? *seconds : std::numeric_limits<double>::quiet_NaN(),
                             std::memory_order_relaxed);
}

double phase(double period_seconds) {
  if (!(period_seconds > 0) || !std::isfinite(period_seconds)) return 0;
  double seconds = motion_seconds();
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  double p = std::fmod(seconds, period_seconds) / period_seconds;
  return p < 1 ? p : 0;
}

std::chrono::nanoseconds anim_duration(float milliseconds) {
  return anim_duration_for(milliseconds, reduce_motion());
}

std::chrono::nanoseconds anim_duration_for(float milliseconds, bool reduced) {
  if (reduced) return std::chrono::milliseconds(1);
  float seconds = milliseconds / 1000;
  return std::chrono::nanoseconds(std::llround(static_cast<double>(seconds) * 1e9));
}

toolkit::Hsla mix_colors(toolkit::Hsla a, toolkit::Hsla b, float t) {
  Rgb x = to_rgb(a);
  Rgb y = to_rgb(b);
  Rgb mixed{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t};
  return to_hsl(mixed, a.a + (b.a - a.a) * t);
}

}  // namespace kestrov_ide::kit
