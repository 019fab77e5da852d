#include "app/workspace/composer/toolbar_fit.h"

#include <algorithm>
#include <cmath>

#include "kernel/text.h"

namespace kestrov_ide::workspace::composer {
namespace {

constexpr float PX_PER_CHAR = 5.8f;
constexpr float ICON_CHIP = 28;
constexpr float LABELLED_CHIP_EXTRA = 42;
constexpr float MODEL_CHIP_EXTRA = 91;
constexpr float WIDE_MODEL_NAME = 160;
constexpr float NARROW_MODEL_MIN = 48;
constexpr float NARROW_MODEL_MAX = 112;
// The effort chip's caption, "Thinking" / "Suy nghĩ", is 8 characters in both languages.
constexpr float EFFORT_CAPTION_CHARS = 8;
constexpr float EFFORT_CHIP_EXTRA = 62;
constexpr float WIDE_GAUGE = 104;
constexpr float NARROW_GAUGE = 36;
// Below density 3 the mic button takes room; from 3 on it is dropped.
constexpr float MIC_BUTTON = 28;
constexpr float ACTION_BUTTON = 28;
constexpr float GAP = 2;
// Gaps around the parts the record does not list one by one.
constexpr float FIXED_GAPS = 5;
constexpr float ROW_PADDING = 4;
// A width change the meter does not act on.
constexpr float MEASURE_SLACK = 0.5f;

float text_width(const std::string& text) {
  return PX_PER_CHAR * static_cast<float>(kestrov_kernel::count_chars(text));
}

}  // namespace

float estimated_toolbar_width(const ComposerToolbarFit& fit, std::uint8_t level,
                              float model_width) {
  float width = fit.extra_width;
  for (const ToolbarItem& item : fit.items) {
    width += level < item.collapse_level ? text_width(item.label) + LABELLED_CHIP_EXTRA : ICON_CHIP;
  }
  width += level >= 4 ? ICON_CHIP : model_width + MODEL_CHIP_EXTRA;
  if (fit.effort_label) {
    width += level >= 3 ? ICON_CHIP
                        : PX_PER_CHAR * EFFORT_CAPTION_CHARS + text_width(*fit.effort_label) +
                              EFFORT_CHIP_EXTRA;
  }
  if (fit.gauge_shown) width += level == 0 ? WIDE_GAUGE : NARROW_GAUGE;
  if (level <= 2) width += MIC_BUTTON;
  width += ACTION_BUTTON * static_cast<float>(fit.action_buttons);
  width += GAP * (static_cast<float>(fit.items.size() + fit.action_buttons) + FIXED_GAPS);
  return width + ROW_PADDING;
}

ToolbarDensity fit_composer_toolbar(const ComposerToolbarFit& fit, float width) {
  const float model_chars = text_width(fit.model_label);
  const float wide_name = std::min(model_chars, WIDE_MODEL_NAME);
  for (std::uint8_t level : {0, 1}) {
    if (width >= estimated_toolbar_width(fit, level, wide_name)) return {level, WIDE_MODEL_NAME};
  }
  const float narrow_name = std::min(model_chars, NARROW_MODEL_MIN);
  for (std::uint8_t level : {2, 3}) {
    if (width >= estimated_toolbar_width(fit, level, narrow_name)) {
      const float left = std::floor(width - estimated_toolbar_width(fit, level, 0));
      return {level, std::clamp(left, NARROW_MODEL_MIN, NARROW_MODEL_MAX)};
    }
  }
  return {MAX_TOOLBAR_DENSITY, 0};
}

std::optional<ToolbarDensity> toolbar_refit(const ComposerToolbarFit& fit, ToolbarDensity used,
                                            float previous, float measured) {
  if (!(std::abs(measured - previous) > MEASURE_SLACK)) return std::nullopt;
  ToolbarDensity now = fit_composer_toolbar(fit, measured);
  if (now == used) return std::nullopt;
  return now;
}

}  // namespace kestrov_ide::workspace::composer
