#include "app/workspace/editor_files/editor_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrov_ide::workspace::editor_files {
namespace {

TEST(EditorFilePaths, DocumentKindsGoByTheLastExtensionInAnyCase) {
  struct Case {
    const char* path;
    std::optional<PreviewKind> kind;
  } cases[] = {
      {"/p/photo.PNG", PreviewKind::Image},
      {"/p/favicon.ico", PreviewKind::Image},
      {"/p/scan.tiff", PreviewKind::Image},
      {"/p/notes.pdf", PreviewKind::Pdf},
      {"/p/letter.docx", PreviewKind::Docx},
      {"/p/song.opus", PreviewKind::Audio},
      {"/p/take.AIFF", PreviewKind::Audio},
      {"/p/archive.png.txt", std::nullopt},
      {"/p/.png", std::nullopt},
      {"/p/Makefile", std::nullopt},
      {"/p/letter.doc", std::nullopt},
      {"..", std::nullopt},
      {"/p/dir.pdf/readme", std::nullopt},
      {"/p/main.rs", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(preview_kind_for_path(c.path), c.kind);
  }
}

TEST(EditorFilePaths, OnlyPathsThatStayInsideTheFolderResolve) {
  struct Case {
    const char* path;
    std::optional<std::string> resolved;
  } cases[] = {
      {"src/main.rs", "/work/project/src/main.rs"},
      {"./src/../README.md", "/work/project/README.md"},
      {"/work/project/a.txt", "/work/project/a.txt"},
      {"../secrets.txt", std::nullopt},
      {"src/../../project2/a.txt", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"/work/project-old/a.txt", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto resolved = resolve_under_folder("/work/project/", c.path);
    EXPECT_EQ(resolved ? std::optional(resolved->string()) : std::nullopt, c.resolved);
  }
}

TEST(EditorFilePaths, TitlesAreRelativeOnlyUnderTheFolder) {
  const std::optional<std::filesystem::path> folder = "/work/project";
  EXPECT_EQ(editor_file_title("/work/project/src/a.rs", folder), "src/a.rs");
  EXPECT_EQ(editor_file_title("/work/other/a.rs", folder), "/work/other/a.rs");
  EXPECT_EQ(editor_file_title("/work/project-2/a.rs", folder), "/work/project-2/a.rs");
  EXPECT_EQ(editor_file_title("/work/project/src/a.rs", std::nullopt), "/work/project/src/a.rs");
}

}  // namespace
}  // namespace kestrov_ide::workspace::editor_files
