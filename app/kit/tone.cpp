#include "app/kit/tone.h"

#include <cstddef>

#include "app/kit/palette.h"

namespace kestrov_ide::kit {

namespace {

constexpr std::size_t NEUTRAL_TEXT = 8;
constexpr std::size_t NEUTRAL_SOFT = 3;
constexpr std::size_t NEUTRAL_TINT = 5;
constexpr std::size_t BRAND_SOFT_LIGHT = 11;

// The palette entry of a tone's text colour.
std::size_t text_entry(Tone tone) {
  switch (tone) {
    case Tone::Ok:
      return 24;
    case Tone::Warn:
      return 26;
    case Tone::Err:
      return 28;
    case Tone::Brand:
      return 22;
    case Tone::Neutral:
      break;
  }
  return NEUTRAL_TEXT;
}

bool is_neutral(Tone tone) {
  return text_entry(tone) == NEUTRAL_TEXT;
}

}  // namespace

toolkit::Hsla tone_color(Tone tone, const toolkit::App& app) {
  return palette_color(app, text_entry(tone));
}

toolkit::Hsla tone_soft_color(Tone tone, const toolkit::App& app) {
  if (is_neutral(tone)) return palette_color(app, NEUTRAL_SOFT);
  // Light mode's brand fill is an opaque pale blue; everything else is see-through.
  if (tone == Tone::Brand && !theme_is_dark(app)) return palette_color(app, BRAND_SOFT_LIGHT);
  return palette_color(app, text_entry(tone), 0.1f);
}

toolkit::Hsla tone_tint_color(Tone tone, const toolkit::App& app) {
  if (is_neutral(tone)) return palette_color(app, NEUTRAL_TINT);
  return palette_color(app, text_entry(tone), 0.3f);
}

}  // namespace kestrov_ide::kit
