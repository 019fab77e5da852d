#include "engine/core/upload_limits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "kernel/testing_dir.h"
#include "kernel/testing_language.h"

namespace kestrov_ide_engine::core {
namespace {

namespace fs = std::filesystem;
using kestrov_kernel::ScopedUiLanguage;

constexpr std::uint64_t MIB = 1024 * 1024;

TEST(UploadLimits, ByteSizesReadAsTheUserExpects) {
  ScopedUiLanguage english(true);
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 B"},        {1023, "1023 B"},    {1024, "1 KB"},
      {1535, "1 KB"},    {1536, "2 KB"},      {1048064, "1024 KB"},
      {3 * MIB, "3 MB"}, {1572864, "1.5 MB"}, {MIB + 1, "1.0 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(format_byte_size(bytes), text) << bytes;
  ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(format_byte_size(1572864), "1,5 MB");
}

class UploadLimitsFiles : public ::testing::Test {
 protected:
  // A file of `size` bytes (sparse: nothing is written).
  fs::path file(const std::string& name, std::uint64_t size) {
    fs::path path = dir_.path() / name;
    std::ofstream(path).close();
    fs::resize_file(path, size);
    return path;
  }

  kestrov_kernel::TempDir dir_;
  ScopedUiLanguage english_{true};
};

TEST_F(UploadLimitsFiles, RefusesWhatBreaksALimitAndWhatCannotBeRead) {
  const records::AgentUploadLimits limits{
      .image = 3 * MIB, .attached_file = 3 * MIB, .total_images = 4 * MIB};
  const fs::path attached_image = file("shot.PNG", 3 * MIB / 2);
  const fs::path attached_text = file("notes.txt", 3 * MIB);
  const std::vector<fs::path> attached = {attached_image, attached_text, dir_.path() / "gone.png"};
  fs::create_directory(dir_.path() / "src");
  file("plain", 1);

  struct Case {
    fs::path path;
    AttachmentReceiver receiver;
    std::optional<std::string> refusal;
  };
  const AttachmentReceiver core = AttachmentReceiver::Core;
  const AttachmentReceiver chat = AttachmentReceiver::ChatAi;
  const Case cases[] = {
      {file("big.log", 3 * MIB + 1), core,
       "File big.log is too large (3.0 MB). Current limit is 3 MB."},
      {file("edge.log", 3 * MIB), core, std::nullopt},
      {file("huge.jpeg", 3 * MIB + MIB / 2), core,
       "Image huge.jpeg is too large (3.5 MB). Current limit is 3 MB."},
      // Fits alone; with the attached 1.5 MB image (text files do not count) the images
      // come to 4.0 MB and one byte.
      {file("second.webp", 5 * MIB / 2 + 1), core,
       "Total attached images (4.0 MB) exceed the 4 MB limit."},
      {file("third.gif", 5 * MIB / 2), core, std::nullopt},
      {dir_.path() / "missing.txt", core, "Could not read missing.txt: No such file or directory"},
      {dir_.path() / "plain" / "inside.txt", chat, "Could not read inside.txt: Not a directory"},
      {dir_.path() / "src", core, std::nullopt},
      {dir_.path() / "src", chat, "src is a folder; Chat AI takes files only."},
      // The Chat AI service checks its own limits when it reads the file.
      {file("big.bin", 5 * MIB), chat, std::nullopt},
  };
  for (const Case& c : cases) {
    auto checked = check_attachment_limits(c.path, attached, limits, c.receiver);
    if (c.refusal) {
      ASSERT_FALSE(checked) << c.path;
      EXPECT_EQ(checked.error().text, *c.refusal);
    } else {
      EXPECT_TRUE(checked) << c.path << ": " << checked.error().text;
    }
  }
}

TEST_F(UploadLimitsFiles, TheFirstImageCanAlreadyBreakASmallerTotal) {
  const records::AgentUploadLimits limits{
      .image = 2 * MIB, .attached_file = MIB, .total_images = MIB};
  auto checked =
      check_attachment_limits(file("a.png", MIB + 512), {}, limits, AttachmentReceiver::Core);
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error().text, "Total attached images (1.0 MB) exceed the 1 MB limit.");

  ScopedUiLanguage vietnamese(false);
  auto refused =
      check_attachment_limits(file("b.txt", 2 * MIB), {}, limits, AttachmentReceiver::Core);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text, "Tệp b.txt quá lớn (2 MB). Giới hạn hiện tại là 1 MB.");
}

}  // namespace
}  // namespace kestrov_ide_engine::core
