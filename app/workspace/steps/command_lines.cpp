#include "app/workspace/steps/command_lines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <span>

#include "app/workspace/steps/program_name.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/word_tests.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

// Stands in for "\" while a Windows line is split, so that paths keep their separators.
constexpr char BACKSLASH_MARK = '\x01';

std::string join_words(std::span<const std::string> words) {
  std::string out;
  for (const auto& word : words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

bool is_posix_shell(std::string_view name) {
  return name == "bash" || name == "dash" || name == "fish" || name == "zsh" || name == "sh";
}

// "-c", "-lc", "-ec": the switch that hands a script to a shell.
bool is_script_switch(std::string_view word) {
  return !word.empty() && word.front() == '-' && word.back() == 'c';
}

std::string base_of(std::string_view word, std::string_view separators) {
  auto cut = word.find_last_of(separators);
  return std::string(cut == std::string_view::npos ? word : word.substr(cut + 1));
}

bool is_identifier(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '_';
  });
}

std::string_view trim_start(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

// Where an unquoted here-document delimiter ends: at white space or an operator.
std::size_t delimiter_end(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (std::string_view("&);>|").find(text[pos]) != std::string_view::npos) break;
    std::size_t next = pos;
    if (kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(text, next))) break;
    pos = next;
  }
  return pos;
}

constexpr std::array<std::string_view, 19> SKIPPED_WORDS{
    "!",    "{",    "}",    "if",   "fi",    "do",    "env",   "elif",    "else",   "then",
    "done", "esac", "time", "exec", "while", "until", "nohup", "command", "builtin"};
constexpr std::array<std::string_view, 15> NO_PROGRAM_WORDS{
    ":",    "[",    "]",    "$",    "[[",    "]]",     "cd",    "for",
    "case", "test", "true", "echo", "false", "select", "printf"};
constexpr std::array<std::string_view, 5> ASSIGNING_BUILTINS{"local", "export", "declare",
                                                             "typeset", "readonly"};

using Variables = std::map<std::string, std::string, std::less<>>;

void record_assignment(std::string_view word, Variables& variables) {
  auto name = assigned_name(word);
  if (!name) return;
  std::string_view value = word.substr(name->size() + 1);
  if (!value.empty()) variables[std::string(*name)] = std::string(value);
}

// "$NAME" or "${NAME}": the value of a known variable.
std::optional<std::string> variable_value(std::string_view word, const Variables& variables) {
  std::string_view name = word.substr(1);
  if (name.starts_with('{')) {
    if (name.size() < 2 || name.back() != '}') return std::nullopt;
    name = name.substr(1, name.size() - 2);
  }
  if (!is_identifier(name)) return std::nullopt;
  auto found = variables.find(name);
  if (found == variables.end()) return std::nullopt;
  return found->second;
}

// "TOOL.EXE" through a Windows shell is the program "TOOL".
std::string without_windows_extension(std::string name) {
  auto dot = name.find('.');
  if (dot == std::string::npos || dot == 0) return name;
  std::string extension = kestrov_kernel::ascii_lower(std::string_view(name).substr(dot + 1));
  if (extension == "exe" || extension == "cmd" || extension == "bat" || extension == "com") {
    name.resize(dot);
  }
  return name;
}

// The program of one simple command, following variables and shell scripts.
std::optional<std::string> segment_program(std::span<const std::string> words,
                                           Variables& variables) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (is_redirection(word)) continue;
    if (assigned_name(word)) {
      record_assignment(word, variables);
      continue;
    }
    if (one_of(word, SKIPPED_WORDS)) continue;
    if (one_of(word, NO_PROGRAM_WORDS)) return std::nullopt;
    if (one_of(word, ASSIGNING_BUILTINS)) {
      for (std::size_t j = i + 1; j < words.size(); ++j) record_assignment(words[j], variables);
      return std::nullopt;
    }
    std::string program_word(word);
    if (word.starts_with('$')) {
      auto value = variable_value(word, variables);
      if (!value) return std::nullopt;
      program_word = std::move(*value);
    }
    if (program_word.starts_with('$') || cannot_name_program(program_word)) return std::nullopt;
    std::string name(kestrov_kernel::trim_unicode(base_of(program_word, "/\\")));
    if (name.empty() || name.starts_with('$') || name.starts_with('-')) return std::nullopt;
    if (is_posix_shell(name) && i + 2 < words.size() && is_script_switch(words[i + 1])) {
      auto inner = command_program_names(words[i + 2]);
      if (inner.empty()) return std::nullopt;
      return inner.front();
    }
    return name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> unwrap_shell_wrapper(std::string_view line) {
  std::string marked(kestrov_kernel::trim_unicode(line));
  std::ranges::replace(marked, '\\', BACKSLASH_MARK);
  auto words = split_shell_words(marked, EmptyWords::Keep);
  if (words.empty()) return std::nullopt;
  auto unmark = [](std::string text) {
    std::ranges::replace(text, BACKSLASH_MARK, '\\');
    return text;
  };
  std::string program = classify_shell_command(unmark(words.front()));
  std::span<const std::string_view> switches;
  static constexpr std::array<std::string_view, 2> CMD_SWITCHES{"/c", "/k"};
  static constexpr std::array<std::string_view, 4> POWERSHELL_SWITCHES{"-command", "-c", "/command",
                                                                       "/c"};
  if (program == "cmd") {
    switches = CMD_SWITCHES;
  } else if (program == "pwsh" || program == "powershell") {
    switches = POWERSHELL_SWITCHES;
  } else {
    return std::nullopt;
  }
  auto found = std::ranges::find_if(words, [&](const std::string& word) {
    return std::ranges::find(switches, kestrov_kernel::ascii_lower(word)) != switches.end();
  });
  if (found == words.end()) return std::nullopt;
  std::string inner = unmark(join_words(std::span(found + 1, words.end())));
  inner = std::string(kestrov_kernel::trim_unicode(inner));
  if (inner.empty()) return std::nullopt;
  return inner;
}

RunCommand normalize_run_command(std::string_view line) {
  std::string_view trimmed = kestrov_kernel::trim_unicode(line);
  auto words = split_shell_words(trimmed, EmptyWords::Keep);
  if (words.size() >= 3 && is_posix_shell(base_of(words[0], "/")) && is_script_switch(words[1])) {
    return {join_words(std::span(words).subspan(2)), false};
  }
  if (auto inner = unwrap_shell_wrapper(trimmed)) {
    std::ranges::replace(*inner, '\\', '/');
    return {std::move(*inner), true};
  }
  return {std::string(trimmed), false};
}

std::string strip_heredoc_bodies(std::string_view text) {
  std::string out;
  std::optional<std::string> delimiter;
  kestrov_kernel::for_each_line(text, [&](std::string_view line) {
    if (delimiter) {
      if (kestrov_kernel::trim_unicode(line) == *delimiter) delimiter.reset();
      return;
    }
    out.append(line);
    out += '\n';
    if (line.size() < 2) return;
    char quote = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      char c = line[i];
      if (quote != 0) {
        if (c == quote) {
          quote = 0;
        } else if (c == '\\' && quote == '"') {
          ++i;
        }
        continue;
      }
      if (c == '"' || c == '\'') {
        quote = c;
        continue;
      }
      if (c == '\\') {
        ++i;
        continue;
      }
      if (c != '<' || line[i + 1] != '<') continue;
      if (i + 2 < line.size() && line[i + 2] == '<') {
        i += 2;  // a here-string "<<<" starts no here-document
        continue;
      }
      std::string_view rest = trim_start(line.substr(i + 2));
      if (rest.starts_with('-')) rest = trim_start(rest.substr(1));
      std::string_view word;
      if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        auto close = rest.find(rest.front(), 1);
        word = close == std::string_view::npos ? rest.substr(1) : rest.substr(1, close - 1);
      } else {
        word = rest.substr(0, delimiter_end(rest));
        while (word.starts_with('\\')) word.remove_prefix(1);
      }
      if (word.empty()) {
        ++i;
        continue;
      }
      delimiter = std::string(word);
      return;
    }
  });
  return out;
}

std::vector<std::string> split_command_segments(std::string_view text) {
  std::vector<std::string> segments;
  std::string current;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0) {
      current += c;
      if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote == '"' && i + 1 < text.size()) {
        current += text[++i];
      }
      continue;
    }
    switch (c) {
      case '\n':
      case '(':
      case ')':
      case ';':
      case '|':
        segments.push_back(std::move(current));
        current.clear();
        break;
      case '"':
      case '\'':
        quote = c;
        current += c;
        break;
      case '\\':
        current += c;
        if (i + 1 < text.size()) current += text[++i];
        break;
      case '&': {
        bool joins_streams =
            (!current.empty() && current.back() == '>') ||
            (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0);
        if (joins_streams) {
          current += c;
        } else {
          segments.push_back(std::move(current));
          current.clear();
        }
        break;
      }
      default:
        current += c;
    }
  }
  segments.push_back(std::move(current));
  return segments;
}

std::vector<std::string> command_program_names(std::string_view line) {
  RunCommand command = normalize_run_command(line);
  std::vector<std::string> names;
  Variables variables;
  for (const auto& segment : split_command_segments(strip_heredoc_bodies(command.text))) {
    auto words = split_shell_words(segment, EmptyWords::Keep);
    auto program = segment_program(words, variables);
    if (!program) continue;
    std::string name =
        command.windows ? without_windows_extension(std::move(*program)) : std::move(*program);
    if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace kestrov_ide::workspace::steps
