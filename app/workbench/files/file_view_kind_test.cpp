#include "app/workbench/files/file_view_kind.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workbench::files {
namespace {

TEST(FileViewKind, ComesFromTheExtensionInAnyCase) {
  struct Case {
    const char* path;
    std::optional<FileViewKind> kind;
  } cases[] = {
      {"notes.MD", FileViewKind::markdown},
      {"/a/b/page.mdx", FileViewKind::markdown},
      {"README.markdown", FileViewKind::markdown},
      {"data.csv", FileViewKind::csv},
      {"data.tab", FileViewKind::tsv},
      {"data.TSV", FileViewKind::tsv},
      {"logo.svg", FileViewKind::svg},
      {"index.htm", FileViewKind::html},
      {"dir/index.html/", FileViewKind::html},
      {"archive.tar.md", FileViewKind::markdown},
      {"..md", FileViewKind::markdown},
      {"Makefile", std::nullopt},
      {".md", std::nullopt},
      {"notes.", std::nullopt},
      {"notes.txt", std::nullopt},
      {"docs.md/..", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(file_view_kind(c.path), c.kind) << c.path;
  EXPECT_EQ(file_view_kind_name(FileViewKind::tsv), "tsv");
  EXPECT_EQ(file_view_kind_name(FileViewKind::markdown), "markdown");
}

}  // namespace
}  // namespace kestrov_ide::workbench::files
