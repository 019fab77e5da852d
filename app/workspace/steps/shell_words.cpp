#include "app/workspace/steps/shell_words.h"

#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {

std::vector<std::string> split_shell_words(std::string_view text, EmptyWords empty) {
  std::vector<std::string> words;
  std::string word;
  bool begun = false;  // a quote begins a word even when nothing follows it
  char quote = 0;
  auto emit = [&] {
    if (!word.empty() || (begun && empty == EmptyWords::Keep)) words.push_back(std::move(word));
    word.clear();
    begun = false;
  };
  // Appends the whole UTF-8 sequence at `pos` and moves past it.
  auto take = [&](std::size_t& pos) {
    std::size_t start = pos;
    kestrov_kernel::decode_utf8(text, pos);
    word.append(text.substr(start, pos - start));
    begun = true;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    char c = text[pos];
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
        ++pos;
      } else if (c == '\\' && quote == '"') {
        ++pos;
        if (pos < text.size()) take(pos);
      } else {
        take(pos);
      }
      continue;
    }
    std::size_t next = pos;
    char32_t code = kestrov_kernel::decode_utf8(text, next);
    if (kestrov_kernel::is_unicode_whitespace(code)) {
      emit();
      pos = next;
    } else if (c == '"' || c == '\'') {
      quote = c;
      begun = true;
      ++pos;
    } else if (c == '\\') {
      ++pos;
      if (pos < text.size()) take(pos);
    } else {
      take(pos);
    }
  }
  emit();
  return words;
}

std::string split_tail_utf8(std::string_view path) {
  std::string_view rest = kestrov_kernel::trim_unicode(path);
  while (!rest.empty() && (rest.back() == '/' || rest.back() == '\\')) rest.remove_suffix(1);
  auto cut = rest.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? rest : rest.substr(cut + 1));
}

}  // namespace kestrov_ide::workspace::steps
