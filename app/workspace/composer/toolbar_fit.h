#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How much text the composer's toolbar shows. Rather than wrap, the chips give up their
// labels step by step as the composer narrows: density 0 shows every label, 4 shows icons
// only and no model name. The density is estimated from character counts against the
// toolbar width measured in the previous frame, never from shaped text.
namespace kestrov_ide::workspace::composer {

// A labelled chip. At a density at or above its collapse level it shows only its icon.
struct ToolbarItem {
  std::string label;
  std::uint8_t collapse_level = 2;  // 1 or 2

  bool operator==(const ToolbarItem&) const = default;
};

// What the toolbar is about to show in this frame.
struct ComposerToolbarFit {
  std::vector<ToolbarItem> items;
  std::string model_label;
  std::optional<std::string> effort_label;  // only while the effort chip is shown
  std::uint32_t action_buttons = 1;         // 2 while a turn runs and Add to queue is offered
  float extra_width = 0;                    // unlabelled parts the items do not cover, px
  bool gauge_shown = false;

  bool operator==(const ComposerToolbarFit&) const = default;
};

inline constexpr std::uint8_t MAX_TOOLBAR_DENSITY = 4;

struct ToolbarDensity {
  std::uint8_t level = 0;
  float model_label_width = 0;  // px left for the model's name

  bool operator==(const ToolbarDensity&) const = default;
};

// The lowest density whose estimated width fits in `width`, and the room left for the
// model's name: up to 160 px at densities 0 and 1, what is left within 48..112 px at 2
// and 3, none at 4.
ToolbarDensity fit_composer_toolbar(const ComposerToolbarFit& fit, float width);

// The estimated width of the toolbar at `level` with `model_width` px for the model's name.
float estimated_toolbar_width(const ComposerToolbarFit& fit, std::uint8_t level, float model_width);

// After layout the meter has measured `measured` px where the frame was built for
// `previous` px with `used`. A change of 0.5 px or less never asks for a frame, nor does
// one that fits the toolbar the same way; otherwise the density to redraw with.
std::optional<ToolbarDensity> toolbar_refit(const ComposerToolbarFit& fit, ToolbarDensity used,
                                            float previous, float measured);

}  // namespace kestrov_ide::workspace::composer
