#include "app/workspace/frame/perf_overlay.h"

#include <fmt/format.h>
#include <time.h>

#include <chrono>

#include "kernel/async/task.h"
#include "toolkit/app/app.h"
#include "toolkit/element/div.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::frame {

namespace {

using namespace std::chrono_literals;
using toolkit::px;

constexpr auto SAMPLE_PERIOD = 1s;

std::string mebibytes(std::uint64_t bytes) {
  return fmt::format("{:.1f} MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}  // namespace

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void measure_frame(const std::shared_ptr<PerfOverlayState>& state, toolkit::Window& window) {
  if (!state->open) return;
  state->frame_started_ms = thread_cpu_ms();
  window.on_next_frame([weak = std::weak_ptr(state)](toolkit::Window&, toolkit::App&) {
    auto shared = weak.lock();
    if (!shared || !shared->frame_started_ms) return;
    shared->frame_cpu_ms += thread_cpu_ms() - *shared->frame_started_ms;
    shared->frame_started_ms.reset();
  });
}

PerfSample take_perf_sample(PerfOverlayState& state, const toolkit::Window& window) {
  PerfSample sample;
  sample.frames = window.frames_drawn() - state.frames_at_sample;
  sample.frame_cpu_ms =
      sample.frames == 0 ? 0 : state.frame_cpu_ms / static_cast<double>(sample.frames);
  sample.allocations = kestrov_kernel::memory::allocation_stats();
  state.frames_at_sample = window.frames_drawn();
  state.frame_cpu_ms = 0;
  state.latest = sample;
  return sample;
}

toolkit::Task<void> perf_overlay_task(toolkit::App& app, toolkit::AnyWindowHandle window,
                                      std::shared_ptr<PerfOverlayState> state) {
  // Frames drawn before the overlay opened are not the first second's.
  (void)app.update_window(window, [&](toolkit::Window& shown, toolkit::App&) {
    state->frames_at_sample = shown.frames_drawn();
    state->frame_cpu_ms = 0;
  });
  return app.spawn([window, state](toolkit::AsyncApp cx) -> boost::asio::awaitable<void> {
    while (state->open) {
      co_await cx.timer(SAMPLE_PERIOD);
      auto sampled = cx.update_window(window, [&](toolkit::Window& shown, toolkit::App&) {
        if (!state->open) return;
        if (!shown.is_active()) {
          // The second spent in the background is not shown as the next one's.
          state->frames_at_sample = shown.frames_drawn();
          state->frame_cpu_ms = 0;
          return;
        }
        (void)take_perf_sample(*state, shown);
        shown.refresh();
      });
      if (!sampled) co_return;
    }
  });
}

toolkit::AnyElement render_perf_overlay(const PerfOverlayState& state, const toolkit::App& app) {
  if (!state.open || !state.latest) return {};
  const PerfSample& sample = *state.latest;
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  auto line = [](const std::string& text) -> toolkit::Div& { return toolkit::div().child(text); };
  return toolkit::div()
      .id("perf-overlay")
      .absolute()
      .top(px(52))
      .right(px(12))
      .flex()
      .flex_col()
      .gap(px(2))
      .padding_x(px(10))
      .padding_y(px(8))
      .rounded(px(8))
      .border(1)
      .border_color(colors.border)
      .bg(colors.popover_background)
      .text_color(colors.popover_text)
      .font_family("Geist Mono")
      .text_size(px(11))
      .child(line(fmt::format("{} fps · {:.2f} ms CPU/frame", sample.frames, sample.frame_cpu_ms)))
      .child(line(fmt::format("{} allocs · {} frees", sample.allocations.allocations,
                              sample.allocations.frees)))
      .child(line(fmt::format("{} live · {} peak", mebibytes(sample.allocations.live_bytes),
                              mebibytes(sample.allocations.peak_bytes))));
}

}  // namespace kestrov_ide::workspace::frame
