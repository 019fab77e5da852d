#include "widgets/syntax/language.h"

#include <gtest/gtest.h>

namespace widgets::syntax {
namespace {

TEST(SyntaxLanguageTest, FilesAreKnownByExtensionOrName) {
  struct Case {
    const char* path;
    Language language;
  };
  const Case cases[] = {
      {"src/main.rs", Language::Rust},
      {"web/app.ts", Language::TypeScript},
      {"web/app.d.ts", Language::TypeScript},
      {"web/App.tsx", Language::Tsx},
      {"web/index.js", Language::JavaScript},
      {"web/view.jsx", Language::JavaScript},
      {"build.mjs", Language::JavaScript},
      {"tool/run.py", Language::Python},
      {"stubs/os.pyi", Language::Python},
      {"cmd/main.go", Language::Go},
      {"scripts/setup.sh", Language::Bash},
      {"/home/me/.bashrc", Language::Bash},
      {"Cargo.toml", Language::Toml},
      {"Cargo.lock", Language::Toml},
      {".github/ci.yml", Language::Yaml},
      {"compose.yaml", Language::Yaml},
      {"package.json", Language::Json},
      {"README.md", Language::Markdown},
      {"NOTES.MD", Language::Markdown},  // extensions in any case
      {"C:\\work\\lib.rs", Language::Rust},
      {"Makefile", Language::Text},
      {".gitignore", Language::Text},  // a hidden file's name is no extension
      {"archive.tar.gz", Language::Text},
      {"dir.rs/file", Language::Text},  // the extension is the file's, not its folder's
      {"", Language::Text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language_for_path(c.path), c.language) << c.path;
  }
}

TEST(SyntaxLanguageTest, FenceWordsAndAliasesName) {
  struct Case {
    const char* name;
    Language language;
  };
  const Case cases[] = {
      {"rust", Language::Rust},
      {"rs", Language::Rust},
      {"Rust", Language::Rust},
      {"rust,ignore", Language::Rust},
      {"ts", Language::TypeScript},
      {"typescript", Language::TypeScript},
      {"tsx", Language::Tsx},
      {"js", Language::JavaScript},
      {"jsx", Language::JavaScript},
      {"py", Language::Python},
      {"python3", Language::Python},
      {"go", Language::Go},
      {"golang", Language::Go},
      {"sh", Language::Bash},
      {"shell", Language::Bash},
      {"zsh", Language::Bash},
      {"toml", Language::Toml},
      {"yml", Language::Yaml},
      {"json", Language::Json},
      {"md", Language::Markdown},
      {"python {.numberLines}", Language::Python},
      {".py", Language::Python},
      {"", Language::Text},
      {"text", Language::Text},
      {"cobol", Language::Text},
      {"rustacean", Language::Text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language_for_name(c.name), c.language) << c.name;
  }
}

TEST(SyntaxLanguageTest, EveryLanguageIsNamedBackByItsName) {
  for (auto i = static_cast<int>(Language::Text); i <= static_cast<int>(Language::Markdown); ++i) {
    auto language = static_cast<Language>(i);
    std::string_view name = language_name(language);
    EXPECT_EQ(language_for_name(name), language) << name;
  }
}

}  // namespace
}  // namespace widgets::syntax
