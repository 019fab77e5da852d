#include "toolkit/text/embedded_fonts.h"

#include <array>
#include <cstdint>

// The font files are pulled into the read-only data of the program at build time;
// KESTROV_FONT_DIR names the folder that scripts/setup fills from the npm registry.
#define KESTROV_EMBED(symbol, path)            \
  asm(".pushsection .rodata\n"                 \
      ".balign 16\n"                           \
      ".global " #symbol "_begin\n" #symbol    \
      "_begin:\n"                              \
      ".incbin \"" KESTROV_FONT_DIR "/" path   \
      "\"\n"                                   \
      ".global " #symbol "_end\n" #symbol      \
      "_end:\n"                                \
      ".popsection\n");                        \
  extern "C" const std::byte symbol##_begin[]; \
  extern "C" const std::byte symbol##_end[];

KESTROV_EMBED(kestrov_inter_regular, "inter-ui/web/Inter-Regular.woff2")
KESTROV_EMBED(kestrov_inter_medium, "inter-ui/web/Inter-Medium.woff2")
KESTROV_EMBED(kestrov_inter_semibold, "inter-ui/web/Inter-SemiBold.woff2")
KESTROV_EMBED(kestrov_inter_bold, "inter-ui/web/Inter-Bold.woff2")
KESTROV_EMBED(kestrov_geist_mono_regular, "geist/dist/fonts/geist-mono/GeistMono-Regular.ttf")
KESTROV_EMBED(kestrov_geist_mono_medium, "geist/dist/fonts/geist-mono/GeistMono-Medium.ttf")
KESTROV_EMBED(kestrov_geist_mono_semibold, "geist/dist/fonts/geist-mono/GeistMono-SemiBold.ttf")
KESTROV_EMBED(kestrov_geist_mono_bold, "geist/dist/fonts/geist-mono/GeistMono-Bold.ttf")

namespace toolkit {
namespace {

std::span<const std::byte> bytes(const std::byte* begin, const std::byte* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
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
