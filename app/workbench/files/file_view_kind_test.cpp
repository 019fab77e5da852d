#include "app/workbench/files/file_view_kind.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workbench::files {
namespace {

TEST(FileViewKind, ComesFromTheExtensionInAnyCase) {
  struct Case {
    const char* path;
    std::optional<FileViewKind> kind;
  } cases[] = {
      {"notes.MD", FileViewKind::Markdown},
      {"/a/b/page.mdx", FileViewKind::Markdown},
      {"README.markdown", FileViewKind::Markdown},
      {"data.csv", FileViewKind::Csv},
      {"data.tab", FileViewKind::Tsv},
      {"data.TSV", FileViewKind::Tsv},
      {"logo.svg", FileViewKind::Svg},
      {"index.htm", FileViewKind::Html},
      {"dir/index.html/", FileViewKind::Html},
      {"archive.tar.md", FileViewKind::Markdown},
      {"..md", FileViewKind::Markdown},
      {"Makefile", std::nullopt},
      {".md", std::nullopt},
      {"notes.", std::nullopt},
      {"notes.txt", std::nullopt},
      {"docs.md/..", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(file_view_kind(c.path), c.kind) << c.path;
  EXPECT_EQ(file_view_kind_name(FileViewKind::Tsv), "tsv");
  EXPECT_EQ(file_view_kind_name(FileViewKind::Markdown), "markdown");
}

}  // namespace
}  // namespace kestrov_ide::workbench::files
