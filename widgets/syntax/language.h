#pragma once

#include <cstdint>
#include <string_view>

namespace widgets::syntax {

// The languages the editor, the Markdown view and the diff view colour. `Text` is drawn
// plain.
enum class Language : std::uint8_t {
  Text,
  Rust,
  TypeScript,
  Tsx,
  JavaScript,
  Python,
  Go,
  Bash,
  Toml,
  Yaml,
  Json,
  Markdown,
};

// The language of a file, by its extension or, for files such as "Makefile" or ".bashrc",
// its name; `Text` when neither is known.
Language language_for_path(std::string_view path);
// The language a fence's info word or a diff's language names: full names ("rust",
// "python") and the usual short ones ("rs", "ts", "py", "sh"), in any case; `Text` when
// unknown.
Language language_for_name(std::string_view name);
// The lower-case name of the language ("rust", "tsx", "text").
std::string_view language_name(Language language);

}  // namespace widgets::syntax
