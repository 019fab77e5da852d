#include "toolkit/platform_linux/appearance_setting.h"

#include <gtest/gtest.h>

#include "toolkit/platform_linux/bus_thread.h"

namespace toolkit::platform_linux {
namespace {

TEST(AppearanceSetting, ColorSchemeValuesInEachWrapping) {
  struct Case {
    GVariant* value;
    std::optional<WindowAppearance> expected;
  };
  auto in_variant = [](GVariant* value) { return g_variant_new_variant(value); };
  Case cases[] = {
      {g_variant_new_uint32(0), WindowAppearance::Light},
      {g_variant_new_uint32(1), WindowAppearance::Dark},
      {g_variant_new_uint32(2), WindowAppearance::Light},
      {g_variant_new_uint32(7), WindowAppearance::Light},
      {in_variant(g_variant_new_uint32(1)), WindowAppearance::Dark},
      {in_variant(in_variant(g_variant_new_uint32(1))), WindowAppearance::Dark},
      {in_variant(g_variant_new_string("prefer-dark")), std::nullopt},
      {g_variant_new_int32(1), std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    VariantPtr value(g_variant_ref_sink(cases[i].value));
    EXPECT_EQ(appearance_from_color_scheme(value.get()), cases[i].expected) << "case " << i;
  }
}

}  // namespace
}  // namespace toolkit::platform_linux
