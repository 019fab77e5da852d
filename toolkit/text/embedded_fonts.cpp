#include "toolkit/text/embedded_fonts.h"

#include <array>
#include <cstdint>

#include "kernel/embed_file.h"

// The font files are pulled into the read-only data of the program at build time;
// KESTROV_FONT_DIR names the folder that scripts/setup fills from the npm registry, and
// KESTROV_DECODED_FONT_DIR the one where the build writes the Inter faces decoded from
// their WOFF2 files (FreeType would otherwise decode them at every start).

KESTROV_EMBED(kestrov_inter_regular, KESTROV_DECODED_FONT_DIR, "Inter-Regular.ttf")
KESTROV_EMBED(kestrov_inter_medium, KESTROV_DECODED_FONT_DIR, "Inter-Medium.ttf")
KESTROV_EMBED(kestrov_inter_semibold, KESTROV_DECODED_FONT_DIR, "Inter-SemiBold.ttf")
KESTROV_EMBED(kestrov_inter_bold, KESTROV_DECODED_FONT_DIR, "Inter-Bold.ttf")
KESTROV_EMBED(kestrov_geist_mono_regular, KESTROV_FONT_DIR,
              "geist/dist/fonts/geist-mono/GeistMono-Regular.ttf")
KESTROV_EMBED(kestrov_geist_mono_medium, KESTROV_FONT_DIR,
              "geist/dist/fonts/geist-mono/GeistMono-Medium.ttf")
KESTROV_EMBED(kestrov_geist_mono_semibold, KESTROV_FONT_DIR,
              "geist/dist/fonts/geist-mono/GeistMono-SemiBold.ttf")
KESTROV_EMBED(kestrov_geist_mono_bold, KESTROV_FONT_DIR,
              "geist/dist/fonts/geist-mono/GeistMono-Bold.ttf")

namespace toolkit {
namespace {

std::span<const std::byte> bytes(const char* begin, const char* end) {
  return {reinterpret_cast<const std::byte*>(begin), static_cast<std::size_t>(end - begin)};
}

}  // namespace

std::span<const EmbeddedFont> embedded_fonts() {
  static const std::array<EmbeddedFont, 8> fonts{{
      {"Inter-Regular", bytes(kestrov_inter_regular_begin, kestrov_inter_regular_end)},
      {"Inter-Medium", bytes(kestrov_inter_medium_begin, kestrov_inter_medium_end)},
      {"Inter-SemiBold", bytes(kestrov_inter_semibold_begin, kestrov_inter_semibold_end)},
      {"Inter-Bold", bytes(kestrov_inter_bold_begin, kestrov_inter_bold_end)},
      {"GeistMono-Regular",
       bytes(kestrov_geist_mono_regular_begin, kestrov_geist_mono_regular_end)},
      {"GeistMono-Medium", bytes(kestrov_geist_mono_medium_begin, kestrov_geist_mono_medium_end)},
      {"GeistMono-SemiBold",
       bytes(kestrov_geist_mono_semibold_begin, kestrov_geist_mono_semibold_end)},
      {"GeistMono-Bold", bytes(kestrov_geist_mono_bold_begin, kestrov_geist_mono_bold_end)},
  }};
  return fonts;
}

}  // namespace toolkit
