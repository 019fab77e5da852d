#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/element/style.h"

// How a button looks: its metrics per size, and its colours and shadows per variant and
// mode. The render of `Btn` (btn.h) picks them; they are tables, kept apart so each
// entry can be checked on its own.
namespace kestrov_ide::kit {

// The numbers are stable: pages store them.
enum class BtnSize : std::uint8_t { Small = 0, Medium = 1, Large = 2 };
enum class BtnVariant : std::uint8_t {
  Primary = 0,      // solid brand blue, white text
  Secondary = 1,    // raised surface, the default
  Soft = 2,         // brand tint, brand text
  Ghost = 3,        // nothing until hovered
  Danger = 4,       // red tint, red text
  DangerSolid = 5,  // solid red, white text
};

struct BtnMetrics {
  float height;
  float radius;
  float text_size;
  float gap;
  float padding_x;
  float icon;
  float spinner;
};
BtnMetrics btn_metrics(BtnSize size);

// The colours a button moves between: at rest (hover 0) and hovered (hover 1), and its
// background while pressed.
struct BtnColors {
  toolkit::Hsla background;
  toolkit::Hsla hover_background;
  toolkit::Hsla pressed_background;
  toolkit::Hsla text;
  toolkit::Hsla hover_text;
  toolkit::Hsla border;
  toolkit::Hsla hover_border;
  friend bool operator==(const BtnColors&, const BtnColors&) = default;
};
// `selected` changes only Secondary and Ghost. Disabled Primary and DangerSolid turn a
// neutral grey that does not react to hover; the other variants keep their colours and
// are dimmed (`btn_dims_when_disabled`).
BtnColors btn_colors(BtnVariant variant, bool dark, bool selected, bool disabled);
bool btn_dims_when_disabled(BtnVariant variant);
// Shadows in paint order; none for Soft, Ghost and Danger, and none while disabled.
std::vector<toolkit::BoxShadow> btn_shadows(BtnVariant variant, bool dark, bool disabled);

}  // namespace kestrov_ide::kit
