#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "kernel/memory/counting_allocator.h"
#include "toolkit/element/element.h"
#include "toolkit/forward.h"

// The performance overlay: a small panel in the window's corner with what the last
// second cost, refreshed once a second while it is open and the window is active. A
// closed overlay costs nothing: no timer runs and frames are not measured.
namespace kestrov_ide::workspace::frame {

struct PerfSample {
  double frame_cpu_ms = 0;  // the UI thread's CPU per frame drawn, averaged
  std::size_t frames = 0;   // frames drawn since the sample before
  kestrov_kernel::memory::AllocationStats allocations;
};

// What the refresh task shares with the window's render.
struct PerfOverlayState {
  bool open = false;
  // CPU time of the UI thread spent in frames since the last sample, and the start of
  // the frame being drawn.
  double frame_cpu_ms = 0;
  std::optional<double> frame_started_ms;
  std::size_t frames_at_sample = 0;
  std::optional<PerfSample> latest;
};

// The CPU time the calling thread has used, in milliseconds.
double thread_cpu_ms();

// Measures the frame being drawn, while the overlay is open: call at the start of the
// window's render; the frame's end is taken after it is drawn.
void measure_frame(const std::shared_ptr<PerfOverlayState>& state, toolkit::Window& window);

// Takes a sample of the second that ended: the frames `window` drew since the last
// sample, their CPU time, and the allocator's counters now.
PerfSample take_perf_sample(PerfOverlayState& state, const toolkit::Window& window);

// The refresh task: once a second, while the overlay is open and the window active,
// takes a sample and redraws the window. Ends when the window closes or the overlay
// is closed; the caller drops it to stop it sooner.
toolkit::Task<void> perf_overlay_task(toolkit::App& app, toolkit::AnyWindowHandle window,
                                      std::shared_ptr<PerfOverlayState> state);

// The panel ("perf-overlay") with the latest sample; nothing while closed or before the
// first sample.
toolkit::AnyElement render_perf_overlay(const PerfOverlayState& state, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::frame
