#include "toolkit/animation/easing.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

float clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

float linear(float t) {
  return clamp01(t);
}

float ease_out_quint(float t) {
  float u = 1.0f - clamp01(t);
  return 1.0f - u * u * u * u * u;
}

float ease_out_cubic(float t) {
  float u = 1.0f - clamp01(t);
  return 1.0f - u * u * u;
}

float ease_in_out_cubic(float t) {
  t = clamp01(t);
  if (t < 0.5f) return 4.0f * t * t * t;
  float u = -2.0f * t + 2.0f;
  return 1.0f - u * u * u / 2.0f;
}

float OneShotAnimation::progress(std::chrono::nanoseconds elapsed) const {
  if (duration.count() <= 0 || elapsed >= duration) return easing(1.0f);
  if (elapsed.count() <= 0) return easing(0.0f);
  return easing(std::chrono::duration<float>(elapsed) / std::chrono::duration<float>(duration));
}

float RepeatingAnimation::progress(std::chrono::nanoseconds elapsed) const {
  return easing(motion_phase(elapsed, period));
}

float motion_phase(std::chrono::nanoseconds now, std::chrono::nanoseconds period) {
  if (period.count() <= 0) return 0;
  auto within = now.count() % period.count();
  if (within < 0) within += period.count();
  return static_cast<float>(static_cast<double>(within) / static_cast<double>(period.count()));
}

}  // namespace toolkit
