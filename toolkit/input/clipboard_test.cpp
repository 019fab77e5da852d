#include "toolkit/input/clipboard.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(ClipboardImage, EqualBytesHaveEqualIds) {
  auto a = ClipboardImage::from_bytes(ClipboardImageFormat::Png, {1, 2, 3});
  EXPECT_EQ(a.id, ClipboardImage::from_bytes(ClipboardImageFormat::Png, {1, 2, 3}).id);
  EXPECT_NE(a.id, ClipboardImage::from_bytes(ClipboardImageFormat::Png, {1, 2, 4}).id);
  EXPECT_EQ(clipboard_image_format("image/jpg"), ClipboardImageFormat::Jpeg);
  EXPECT_EQ(clipboard_image_format(mime_type(ClipboardImageFormat::Svg)),
            ClipboardImageFormat::Svg);
  EXPECT_EQ(clipboard_image_format("text/plain"), std::nullopt);
}

}  // namespace
}  // namespace toolkit
