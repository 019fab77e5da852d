#include "engine/core/patch_command.h"

#include <array>

#include "engine/binary/path_compare.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::core {
namespace {

using kestrov_kernel::decode_utf8;
using kestrov_kernel::is_unicode_whitespace;
using kestrov_kernel::trim_unicode;

// `path` resolved against `folder` when it is relative.
std::string resolve(std::string_view path, std::string_view folder) {
  if (path.starts_with('/') || folder.empty()) return std::string(path);
  std::string joined(folder);
  joined += '/';
  joined += path;
  return joined;
}

void append_utf8(std::string& out, std::string_view text, std::size_t from, std::size_t to) {
  out.append(text.substr(from, to - from));
}

// The shell's blanks inside a line. Other Unicode white space is a word to the shell.
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

bool is_blank_line(std::string_view line) {
  for (char c : line)
    if (!is_blank(c)) return false;
  return true;
}

std::string_view skip_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view trim_blanks(std::string_view text) {
  text = skip_blanks(text);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_marker_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A wrapping shell, by a bare name (found on PATH) or in the system's own folders, so that a
// program the agent wrote somewhere else is never run unasked.
bool is_wrapping_shell(std::string_view word) {
  for (std::string_view folder : {"/bin/", "/usr/bin/"})
    if (word.starts_with(folder)) word.remove_prefix(folder.size());
  return word == "bash" || word == "dash" || word == "zsh" || word == "sh";
}

// "-c", "-lc", "-ec", "-xc" and their combinations: options that take no argument, then the
// command string. Long options ("--norc") would make the next word a script file instead.
bool is_command_string_flag(std::string_view word) {
  if (word.size() < 2 || word.front() != '-' || word.back() != 'c') return false;
  for (char c : word.substr(1, word.size() - 2))
    if (c != 'l' && c != 'e' && c != 'x') return false;
  return true;
}

// The wrapped form's outer line as the shell would read it: plain words and quoted texts
// only. Anything the outer shell would expand, redirect or chain (outside single quotes)
// makes the command doubtful.
bool outer_line_is_plain(std::string_view command) {
  enum class Quote { None, Single, Double } quote = Quote::None;
  for (char c : command) {
    switch (quote) {
      case Quote::None:
        if (c == '\'')
          quote = Quote::Single;
        else if (c == '"')
          quote = Quote::Double;
        else if (!is_blank(c) && !is_marker_char(c) &&
                 std::string_view("./=+:,@%-").find(c) == std::string_view::npos)
          return false;
        break;
      case Quote::Single:
        if (c == '\'') quote = Quote::None;
        break;
      case Quote::Double:
        if (c == '"')
          quote = Quote::None;
        else if (c == '$' || c == '`' || c == '\\' || c == '!')
          return false;
        break;
    }
  }
  return quote == Quote::None;
}

struct HeredocHeader {
  std::string marker;
  bool quoted = false;      // single-quoted marker: the shell expands nothing in the body
  bool strip_tabs = false;  // "<<-": leading tabs of body lines and the end line go
};

// The marker line, exactly "apply_patch <<[-] MARKER" with blanks where the shell allows
// them. The marker is a plain word, whole inside one pair of matching quotes or unquoted.
std::optional<HeredocHeader> read_header(std::string_view line) {
  auto parts = split_at_heredoc_marker(line);
  if (!parts || trim_blanks(parts->first) != "apply_patch") return std::nullopt;
  std::string_view rest = parts->second;
  HeredocHeader header;
  if (rest.starts_with('-')) {
    header.strip_tabs = true;
    rest.remove_prefix(1);
  }
  rest = trim_blanks(rest);
  char quote = 0;
  if (!rest.empty() && (rest.front() == '\'' || rest.front() == '"')) {
    quote = rest.front();
    if (rest.size() < 2 || rest.back() != quote) return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
  }
  if (rest.empty()) return std::nullopt;
  for (char c : rest)
    if (!is_marker_char(c)) return std::nullopt;
  header.marker = std::string(rest);
  // A double-quoted marker is treated like an unquoted one: the body is checked either way.
  header.quoted = quote == '\'';
  return header;
}

constexpr std::array<std::string_view, 4> FILE_LABELS = {
    "*** Add File:", "*** Update File:", "*** Delete File:", "*** Move to:"};

// The file a patch line names, if it is a file header. Leading white space is skipped, so a
// header that a lenient patch reader would still take is examined too.
std::optional<std::string_view> named_file(std::string_view line) {
  std::string_view text = trim_unicode(line);
  for (std::string_view label : FILE_LABELS)
    if (text.starts_with(label)) return trim_unicode(text.substr(label.size()));
  return std::nullopt;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (true) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(pos));
      return lines;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
}

// The files named by a script that is nothing but one apply_patch here-document, or none.
std::optional<std::vector<std::string>> patch_script_files(std::string_view script) {
  std::vector<std::string_view> lines = split_lines(script);
  std::size_t i = 0;
  while (i < lines.size() && is_blank_line(lines[i])) ++i;
  if (i == lines.size()) return std::nullopt;
  std::optional<HeredocHeader> header = read_header(lines[i]);
  if (!header) return std::nullopt;

  std::vector<std::string> files;
  bool ended = false;
  for (++i; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (ended) {
      if (!is_blank_line(line)) return std::nullopt;
      continue;
    }
    if (header->strip_tabs)
      while (line.starts_with('\t')) line.remove_prefix(1);
    // The shell ends the here-document only at a line that is exactly the marker.
    if (line == header->marker) {
      ended = true;
      continue;
    }
    if (!header->quoted && line.find_first_of("$`\\") != std::string_view::npos)
      return std::nullopt;
    if (std::optional<std::string_view> file = named_file(line)) {
      if (file->empty()) return std::nullopt;
      files.emplace_back(*file);
    }
  }
  if (!ended || files.empty()) return std::nullopt;
  return files;
}

}  // namespace

std::string normalize_path(std::string_view path) {
  return binary::join_path_names(binary::path_names_resolved(path));
}

bool path_within(std::string_view path, std::string_view folder) {
  std::string folder_text = normalize_path(folder);
  std::string path_text = normalize_path(resolve(path, folder_text));
  binary::PathNames base = binary::path_names_resolved(folder_text);
  binary::PathNames target = binary::path_names_resolved(path_text);
  if (base.absolute != target.absolute || base.names.size() > target.names.size()) return false;
  for (std::size_t i = 0; i < base.names.size(); ++i)
    if (base.names[i] != target.names[i]) return false;
  return true;
}

std::vector<std::string> split_shell_words(std::string_view text) {
  enum class Quote { None, Single, Double } quote = Quote::None;
  std::vector<std::string> words;
  std::string word;
  bool open = false;
  std::size_t pos = 0;
  // The character after a backslash goes into the word as it stands.
  auto take_escaped = [&] {
    if (pos >= text.size()) return;
    std::size_t next = pos;
    decode_utf8(text, next);
    append_utf8(word, text, pos, next);
    pos = next;
  };
  while (pos < text.size()) {
    std::size_t start = pos;
    char32_t c = decode_utf8(text, pos);
    switch (quote) {
      case Quote::None:
        if (is_unicode_whitespace(c)) {
          if (open) words.push_back(std::move(word));
          word.clear();
          open = false;
        } else if (c == '\'') {
          quote = Quote::Single;
          open = true;
        } else if (c == '"') {
          quote = Quote::Double;
          open = true;
        } else if (c == '\\') {
          open = true;
          take_escaped();
        } else {
          open = true;
          append_utf8(word, text, start, pos);
        }
        break;
      case Quote::Single:
        if (c == '\'')
          quote = Quote::None;
        else
          append_utf8(word, text, start, pos);
        break;
      case Quote::Double:
        if (c == '"') {
          quote = Quote::None;
        } else if (c == '\\') {
          take_escaped();
        } else {
          append_utf8(word, text, start, pos);
        }
        break;
    }
  }
  if (open) words.push_back(std::move(word));
  return words;
}

std::optional<std::pair<std::string_view, std::string_view>> split_at_heredoc_marker(
    std::string_view text) {
  std::size_t at = text.find("<<");
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 2)};
}

bool is_workspace_patch_command(std::string_view command,
                                std::optional<std::string_view> thread_folder,
                                std::optional<std::string_view> request_folder) {
  if (!thread_folder || !thread_folder->starts_with('/')) return false;
  std::string folder = normalize_path(*thread_folder);
  std::string root = normalize_path(resolve(request_folder.value_or(folder), folder));
  if (!path_within(root, folder)) return false;

  // Only what the shell itself skips is trimmed: other white space is a word to it.
  std::string_view trimmed = command;
  while (!trimmed.empty() && (is_blank(trimmed.front()) || trimmed.front() == '\n'))
    trimmed.remove_prefix(1);
  while (!trimmed.empty() && (is_blank(trimmed.back()) || trimmed.back() == '\n'))
    trimmed.remove_suffix(1);
  std::string script(trimmed);
  std::vector<std::string> words = split_shell_words(trimmed);
  if (words.size() >= 3 && is_wrapping_shell(words[0]) && is_command_string_flag(words[1])) {
    // Further words would be the script's arguments, or worse when the outer line is run by
    // a shell; the plain three-word form is all the core writes.
    if (words.size() != 3 || !outer_line_is_plain(trimmed)) return false;
    script = words[2];
  }

  std::optional<std::vector<std::string>> files = patch_script_files(script);
  if (!files) return false;
  for (const std::string& file : *files)
    if (!path_within(resolve(file, root), folder)) return false;
  return true;
}

}  // namespace kestrov_ide_engine::core
