#pragma once

#include <atomic>
#include <chrono>
#include <optional>

#include "toolkit/color.h"

// The motion clock every animated element reads, and the switches that hold animation
// still. Animated builders draw the frame that belongs to the clock's current reading
// and raise `animation_drawn`; the window's after-frame observer then asks for the next
// frame only while something moved, so an idle window draws nothing.
namespace kestrov_ide::kit {

// Set while the main window is not the active window: animations draw their still form.
extern std::atomic<bool> animations_paused;
// Raised by every builder that drew a moving frame; cleared after each frame.
extern std::atomic<bool> animation_drawn;

// True when the user asked for reduced motion: KESTROV_IDE_REDUCE_MOTION is set to
// anything but "0" (empty included). Read once, on first use, from any thread.
bool reduce_motion();
// The answer `reduce_motion` gives for the variable's value (null when unset). A value
// that is not UTF-8 reads as unset.
bool reduce_motion_for(const char* value);

// True when animations draw their still form: paused, or reduced motion.
bool motion_still();

// Raises `animation_drawn` for the frame being built.
void mark_animation_drawn();
// Clears `animation_drawn` after a frame and says whether the window should draw another
// one for the animations' sake: never while animations are still or the clock is fixed.
bool take_animation_redraw();

// The instant the motion clock counts from, fixed the first time anything asks.
struct MotionEpoch {
  std::chrono::steady_clock::time_point operator()() const;
};
inline constexpr MotionEpoch MOTION_EPOCH{};

// Seconds since `MOTION_EPOCH`, with the nanoseconds as a fraction.
double motion_seconds();
// Holds `motion_seconds` at `seconds` (screenshots and tests draw a known frame); nothing
// lets the clock run again.
void fix_motion_clock(std::optional<double> seconds);

// Where the clock stands in a cycle of `period_seconds`: 0 at the cycle's start, up to
// but never 1. Elements with the same period move in step. A period that is not a
// positive number gives 0.
double phase(double period_seconds);

// The length of an animation of `milliseconds`, or one millisecond under reduced motion.
std::chrono::nanoseconds anim_duration(float milliseconds);
// The same for a given reduced-motion answer.
std::chrono::nanoseconds anim_duration_for(float milliseconds, bool reduced);

// The colour between `a` (t = 0) and `b` (t = 1), mixed in RGB; alpha mixes linearly.
toolkit::Hsla mix_colors(toolkit::Hsla a, toolkit::Hsla b, float t);

}  // namespace kestrov_ide::kit
