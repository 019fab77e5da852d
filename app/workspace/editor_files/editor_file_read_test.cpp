#include "app/workspace/editor_files/editor_file_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::editor_files {
namespace {

namespace fs = std::filesystem;

class EditorFileReadTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& content) {
    const fs::path path = dir_.path() / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  kestrov_kernel::TempDir dir_;
};

TEST_F(EditorFileReadTest, TextsAreLargePastTwoMebibytes) {
  struct Case {
    std::size_t size;
    bool large;
  } cases[] = {{0, false}, {2'097'152, false}, {2'097'153, true}, {20'971'520, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string content(c.size, 'a');
    auto read = read_file_for_editor(write("text.txt", content));
    auto* text = std::get_if<EditorText>(&read);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->content.size(), c.size);
    EXPECT_EQ(text->large, c.large);
  }
}

TEST_F(EditorFileReadTest, SizesOverTwentyMebibytesAreRefusedUnread) {
  for (std::uintmax_t size : {20'971'521ull, 41'943'039ull}) {
    SCOPED_TRACE(size);
    // Sparse: only the size counts, nothing is read.
    const fs::path path = write("big.log", "");
    fs::resize_file(path, size);
    auto read = read_file_for_editor(path);
    auto* large = std::get_if<EditorFileTooLarge>(&read);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->size, size);
  }
}

TEST_F(EditorFileReadTest, ANulInTheFirst8192BytesOrBadUtf8MakesAFileBinary) {
  struct Case {
    const char* what;
    std::string content;
    bool binary;
  } cases[] = {
      {"NUL as byte 8,192", std::string(8191, 'a') + '\0', true},
      {"NUL as byte 8,193", std::string(8192, 'a') + '\0', false},
      {"bad UTF-8 late", std::string(9000, 'a') + "\xff\xfe", true},
      {"a lone continuation byte", "caf\x80", true},
      {"Vietnamese text", "Xin chào, thế giới", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto read = read_file_for_editor(write("file.bin", c.content));
    EXPECT_EQ(std::holds_alternative<EditorFileBinary>(read), c.binary);
    EXPECT_EQ(std::holds_alternative<EditorText>(read), !c.binary);
  }
}

TEST_F(EditorFileReadTest, MissingFilesAndFoldersAreUnreadableWithTheirPath) {
  fs::create_directory(dir_.path() / "folder");
  for (const fs::path& path : {dir_.path() / "missing.txt", dir_.path() / "folder"}) {
    SCOPED_TRACE(path);
    auto read = read_file_for_editor(path);
    auto* unreadable = std::get_if<EditorFileUnreadable>(&read);
    ASSERT_NE(unreadable, nullptr);
    EXPECT_NE(unreadable->text.find(path.filename().string()), std::string::npos)
        << unreadable->text;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::editor_files
