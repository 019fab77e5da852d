#include "widgets/syntax/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace widgets::syntax {

namespace {

using Names = std::pair<std::string_view, Language>;

// Fence words and diff languages, lower case.
constexpr std::array NAMES = {
    Names{"rust", Language::Rust},
    Names{"rs", Language::Rust},
    Names{"typescript", Language::TypeScript},
    Names{"ts", Language::TypeScript},
    Names{"mts", Language::TypeScript},
    Names{"cts", Language::TypeScript},
    Names{"tsx", Language::Tsx},
    Names{"javascript", Language::JavaScript},
    Names{"js", Language::JavaScript},
    Names{"jsx", Language::JavaScript},
    Names{"mjs", Language::JavaScript},
    Names{"cjs", Language::JavaScript},
    Names{"node", Language::JavaScript},
    Names{"python", Language::Python},
    Names{"py", Language::Python},
    Names{"python3", Language::Python},
    Names{"go", Language::Go},
    Names{"golang", Language::Go},
    Names{"bash", Language::Bash},
    Names{"sh", Language::Bash},
    Names{"shell", Language::Bash},
    Names{"zsh", Language::Bash},
    Names{"shellscript", Language::Bash},
    Names{"toml", Language::Toml},
    Names{"yaml", Language::Yaml},
    Names{"yml", Language::Yaml},
    Names{"json", Language::Json},
    Names{"jsonc", Language::Json},
    Names{"markdown", Language::Markdown},
    Names{"md", Language::Markdown},
};

// File extensions, lower case, without the dot.
constexpr std::array EXTENSIONS = {
    Names{"rs", Language::Rust},
    Names{"ts", Language::TypeScript},
    Names{"mts", Language::TypeScript},
    Names{"cts", Language::TypeScript},
    Names{"tsx", Language::Tsx},
    Names{"js", Language::JavaScript},
    Names{"jsx", Language::JavaScript},
    Names{"mjs", Language::JavaScript},
    Names{"cjs", Language::JavaScript},
    Names{"py", Language::Python},
    Names{"pyi", Language::Python},
    Names{"pyw", Language::Python},
    Names{"go", Language::Go},
    Names{"sh", Language::Bash},
    Names{"bash", Language::Bash},
    Names{"zsh", Language::Bash},
    Names{"toml", Language::Toml},
    Names{"yaml", Language::Yaml},
    Names{"yml", Language::Yaml},
    Names{"json", Language::Json},
    Names{"jsonc", Language::Json},
    Names{"md", Language::Markdown},
    Names{"markdown", Language::Markdown},
};

// Whole file names whose extension says nothing (or that have none).
constexpr std::array FILE_NAMES = {
    Names{".bashrc", Language::Bash},      Names{".bash_profile", Language::Bash},
    Names{".bash_logout", Language::Bash}, Names{".profile", Language::Bash},
    Names{".zshrc", Language::Bash},       Names{".zprofile", Language::Bash},
    Names{"Cargo.lock", Language::Toml},   Names{"Pipfile", Language::Toml},
    Names{"uv.lock", Language::Toml},      Names{"poetry.lock", Language::Toml},
};

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

template <std::size_t N>
Language find(const std::array<Names, N>& table, std::string_view key) {
  auto it = std::ranges::find(table, key, &Names::first);
  return it == table.end() ? Language::Text : it->second;
}

}  // namespace

Language language_for_path(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (Language by_name = find(FILE_NAMES, name); by_name != Language::Text) return by_name;
  std::size_t dot = name.rfind('.');
  // ".gitignore" has a name, not an extension.
  if (dot == std::string_view::npos || dot == 0) return Language::Text;
  return find(EXTENSIONS, lower(name.substr(dot + 1)));
}

Language language_for_name(std::string_view name) {
  // A fence's info string may go on past its language: "rust,ignore", "python {.line}".
  std::size_t end = name.find_first_of(", \t{");
  name = name.substr(0, end);
  if (name.starts_with('.')) name.remove_prefix(1);
  return find(NAMES, lower(name));
}

std::string_view language_name(Language language) {
  switch (language) {
    case Language::Text:
      return "text";
    case Language::Rust:
      return "rust";
    case Language::TypeScript:
      return "typescript";
    case Language::Tsx:
      return "tsx";
    case Language::JavaScript:
      return "javascript";
    case Language::Python:
      return "python";
    case Language::Go:
      return "go";
    case Language::Bash:
      return "bash";
    case Language::Toml:
      return "toml";
    case Language::Yaml:
      return "yaml";
    case Language::Json:
      return "json";
    case Language::Markdown:
      return "markdown";
  }
  return "text";
}

}  // namespace widgets::syntax
