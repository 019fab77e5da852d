#include "app/kit/focus_ring.h"

#include <algorithm>

#include "app/kit/transition.h"

namespace kestrov_ide::kit {

toolkit::Div& draw_focus_ring(toolkit::Div& box, const FocusRing& ring, float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  box.border_color(lerp_hsla(ring.idle_border, ring.focused_border, p)).no_shadow();
  if (p > RING_VISIBLE_FROM) {
    toolkit::Hsla halo = ring.ring;
    halo.a = std::clamp(p * ring.ring.a, 0.0f, 1.0f);
    box.shadow(toolkit::BoxShadow{halo, {0, 0}, 0, 3, false});
  } else if (ring.resting_shadow) {
    box.shadow(*ring.resting_shadow);
  }
  return box;
}

}  // namespace kestrov_ide::kit
