#pragma once

#include <chrono>
#include <functional>

namespace toolkit {

// Maps linear progress 0..1 to eased progress.
using Easing = std::function<float(float)>;

float linear(float t);
// 1 - (1 - t)^5: fast start, long soft landing.
float ease_out_quint(float t);
float ease_out_cubic(float t);
float ease_in_out_cubic(float t);

// An animation that runs once: progress 0..1 over `duration` from its start.
struct OneShotAnimation {
  std::chrono::milliseconds duration{200};
  Easing easing = linear;

  // Eased progress at `elapsed` since the start; 1 once the duration has passed.
  float progress(std::chrono::nanoseconds elapsed) const;
  bool finished(std::chrono::nanoseconds elapsed) const { return elapsed >= duration; }
};

// An animation that repeats: progress 0..1 within each cycle of `period`.
struct RepeatingAnimation {
  std::chrono::milliseconds period{1000};
  Easing easing = linear;

  float progress(std::chrono::nanoseconds elapsed) const;
};

// The phase (0..1) of a motion of `period` at time `now` since a process-wide epoch, so
// every spinner and shimmer of one period turns in step.
float motion_phase(std::chrono::nanoseconds now, std::chrono::nanoseconds period);

}  // namespace toolkit
