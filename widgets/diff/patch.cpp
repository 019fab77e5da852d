#include "widgets/diff/patch.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>

#include "widgets/diff/patch_errors.h"

namespace widgets {
namespace {

using kestrov_kernel::Result;

// The text's lines, each without its line feed and a carriage return before it.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool done() const { return pos_ >= text_.size(); }
  // The line under the reader; counts from 1.
  std::size_t number() const { return number_; }
  std::string_view peek() const {
    std::size_t end = text_.find('\n', pos_);
    std::string_view line =
        text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  std::string_view next() {
    std::string_view line = peek();
    std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++number_;
    return line;
  }
  // The line after the one under the reader, if any.
  std::optional<std::string_view> peek_second() const {
    LineReader copy = *this;
    copy.next();
    if (copy.done()) return std::nullopt;
    return copy.peek();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t number_ = 1;
};

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::optional<std::uint64_t> read_number(std::string_view& s) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// "start" or "start,count" after the side's sign; a missing count is 1.
bool read_range(std::string_view& s, char sign, std::uint64_t& start, std::uint64_t& count) {
  if (s.empty() || s.front() != sign) return false;
  s.remove_prefix(1);
  auto first = read_number(s);
  if (!first) return false;
  start = *first;
  count = 1;
  if (!s.empty() && s.front() == ',') {
    s.remove_prefix(1);
    auto n = read_number(s);
    if (!n) return false;
    count = *n;
  }
  return true;
}

// "@@ -1,3 +1,4 @@ section"
std::optional<Hunk> read_hunk_header(std::string_view line) {
  if (!starts_with(line, "@@ ")) return std::nullopt;
  line.remove_prefix(3);
  Hunk hunk;
  if (!read_range(line, '-', hunk.old_start, hunk.old_count)) return std::nullopt;
  if (!starts_with(line, " ")) return std::nullopt;
  line.remove_prefix(1);
  if (!read_range(line, '+', hunk.new_start, hunk.new_count)) return std::nullopt;
  if (!starts_with(line, " @@")) return std::nullopt;
  line.remove_prefix(3);
  if (!line.empty() && line.front() != ' ') return std::nullopt;
  if (!line.empty()) line.remove_prefix(1);
  hunk.section = std::string(line);
  return hunk;
}

// Reads a path git wrote in double quotes (it does so for names with bytes outside
// printable ASCII, "\303\251" for "é", and with quotes or backslashes) from the front
// of `s`, and takes it off `s`. None when `s` holds no quoted path.
std::optional<std::string> take_quoted(std::string_view& s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\' || i + 1 == s.size()) {
      out += c;
      continue;
    }
    char e = s[++i];
    if (e >= '0' && e <= '7' && i + 2 < s.size()) {
      int value = 0;
      for (int k = 0; k < 3 && s[i] >= '0' && s[i] <= '7'; ++k, ++i)
        value = value * 8 + (s[i] - '0');
      --i;
      out += static_cast<char>(value);
      continue;
    }
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'v':
        out += '\v';
        break;
      default:
        out += e;
        break;
    }
  }
  return std::nullopt;
}

std::string without_prefix(std::string path, std::string_view git_prefix) {
  if (starts_with(path, git_prefix)) path.erase(0, git_prefix.size());
  return path;
}

// A header path without its time stamp, git's "a/" or "b/", or /dev/null (empty).
std::string header_path(std::string_view path, std::string_view git_prefix) {
  if (auto quoted = take_quoted(path)) return without_prefix(std::move(*quoted), git_prefix);
  if (std::size_t tab = path.find('\t'); tab != std::string_view::npos) path = path.substr(0, tab);
  if (path == "/dev/null") return {};
  return without_prefix(std::string(path), git_prefix);
}

// "diff --git a/x b/y": the two paths. Names with spaces are split where both halves
// are the same file, which holds for all but renames.
void read_git_paths(std::string_view rest, FilePatch& file) {
  if (!rest.empty() && rest.front() == '"') {
    auto old_path = take_quoted(rest);
    if (!old_path || !starts_with(rest, " ")) return;
    file.old_path = without_prefix(std::move(*old_path), "a/");
    file.new_path = header_path(rest.substr(1), "b/");
    return;
  }
  if (std::size_t quote = rest.find(" \""); quote != std::string_view::npos) {
    file.old_path = header_path(rest.substr(0, quote), "a/");
    file.new_path = header_path(rest.substr(quote + 1), "b/");
    return;
  }
  std::size_t split = std::string_view::npos;
  for (std::size_t at = rest.find(" b/"); at != std::string_view::npos;
       at = rest.find(" b/", at + 1)) {
    if (split == std::string_view::npos) split = at;
    if (starts_with(rest, "a/") && rest.substr(2, at - 2) == rest.substr(at + 3)) {
      split = at;
      break;
    }
  }
  if (split == std::string_view::npos) return;
  file.old_path = header_path(rest.substr(0, split), "a/");
  file.new_path = header_path(rest.substr(split + 1), "b/");
}

// Reads what git writes between a file's first line and its hunks.
void read_note(std::string_view line, FilePatch& file) {
  file.notes.emplace_back(line);
  if (starts_with(line, "new file mode")) {
    file.change = FileChange::Added;
    file.old_path.clear();
  } else if (starts_with(line, "deleted file mode")) {
    file.change = FileChange::Deleted;
    file.new_path.clear();
  } else if (starts_with(line, "rename from ")) {
    file.change = FileChange::Renamed;
    file.old_path = header_path(line.substr(12), "");
  } else if (starts_with(line, "rename to ")) {
    file.change = FileChange::Renamed;
    file.new_path = header_path(line.substr(10), "");
  } else if (starts_with(line, "copy from ")) {
    file.change = FileChange::Copied;
    file.old_path = header_path(line.substr(10), "");
  } else if (starts_with(line, "copy to ")) {
    file.change = FileChange::Copied;
    file.new_path = header_path(line.substr(8), "");
  } else if (starts_with(line, "Binary files ") || line == "GIT binary patch") {
    file.binary = true;
  }
}

// The hunk's body, read by the counts of its header.
Result<void, WidgetError> read_hunk_body(LineReader& reader, std::size_t header_line, Hunk& hunk,
                                         FilePatch& file) {
  std::uint64_t old_left = hunk.old_count;
  std::uint64_t new_left = hunk.new_count;
  hunk.lines.reserve(
      static_cast<std::size_t>(std::min<std::uint64_t>(old_left + new_left, 1 << 16)));
  auto mark_no_newline = [&] {
    if (!hunk.lines.empty()) hunk.lines.back().no_newline = true;
  };
  while (old_left > 0 || new_left > 0) {
    if (reader.done()) return std::unexpected(patch_errors::hunk_missing_lines(header_line));
    std::string_view line = reader.peek();
    char sign = line.empty() ? ' ' : line.front();
    std::string_view text = line.empty() ? line : line.substr(1);
    if (sign == '\\') {
      mark_no_newline();
      reader.next();
      continue;
    }
    LineKind kind;
    if (sign == ' ' && old_left > 0 && new_left > 0) {
      kind = LineKind::Context;
      --old_left;
      --new_left;
    } else if (sign == '-' && old_left > 0) {
      kind = LineKind::Removed;
      --old_left;
      ++file.removed;
    } else if (sign == '+' && new_left > 0) {
      kind = LineKind::Added;
      --new_left;
      ++file.added;
    } else {
      // The next file or hunk began before this one had all its lines.
      return std::unexpected(patch_errors::hunk_missing_lines(header_line));
    }
    hunk.lines.push_back({kind, std::string(text), false});
    reader.next();
  }
  if (!reader.done() && starts_with(reader.peek(), "\\")) {
    mark_no_newline();
    reader.next();
  }
  return {};
}

bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string Hunk::header() const {
  std::string out = fmt::format("@@ -{},{} +{},{} @@", old_start, old_count, new_start, new_count);
  if (!section.empty()) out += " " + section;
  return out;
}

Result<Patch, WidgetError> parse_patch(std::string_view text) {
  Patch patch;
  LineReader reader(text);
  FilePatch* file = nullptr;
  bool file_has_names = false;  // its "---" and "+++" lines were read
  bool skipping_binary = false;
  auto start_file = [&] {
    file = &patch.files.emplace_back();
    file_has_names = false;
    skipping_binary = false;
  };

  while (!reader.done()) {
    std::string_view line = reader.peek();
    if (starts_with(line, "diff --git ")) {
      start_file();
      read_git_paths(line.substr(11), *file);
      reader.next();
      continue;
    }
    if (skipping_binary) {
      reader.next();
      continue;
    }
    if (starts_with(line, "--- ")) {
      std::optional<std::string_view> second = reader.peek_second();
      if (second && starts_with(*second, "+++ ")) {
        if (!file || file_has_names || !file->hunks.empty()) start_file();
        std::string old_path = header_path(line.substr(4), "a/");
        std::string new_path = header_path(second->substr(4), "b/");
        if (old_path.empty() && !new_path.empty()) file->change = FileChange::Added;
        if (new_path.empty() && !old_path.empty()) file->change = FileChange::Deleted;
        file->old_path = std::move(old_path);
        file->new_path = std::move(new_path);
        file_has_names = true;
        reader.next();
        reader.next();
        continue;
      }
    }
    if (starts_with(line, "@@")) {
      std::size_t header_line = reader.number();
      std::optional<Hunk> hunk = read_hunk_header(line);
      if (!hunk) return std::unexpected(patch_errors::unreadable_hunk_header(header_line));
      reader.next();
      if (!file) start_file();
      if (auto body = read_hunk_body(reader, header_line, *hunk, *file); !body) {
        return std::unexpected(body.error());
      }
      file->hunks.push_back(std::move(*hunk));
      continue;
    }
    if (file && file->hunks.empty() && !file_has_names && !blank(line)) {
      read_note(line, *file);
      skipping_binary = line == "GIT binary patch";
    }
    // Anything else (a commit message, a trailer) is not part of a file.
    reader.next();
  }

  if (patch.files.empty() && !blank(text)) return std::unexpected(patch_errors::no_diff());
  return patch;
}

FilePatch reverse_patch(const FilePatch& patch) {
  FilePatch out = patch;
  std::swap(out.old_path, out.new_path);
  std::swap(out.added, out.removed);
  if (patch.change == FileChange::Added) out.change = FileChange::Deleted;
  if (patch.change == FileChange::Deleted) out.change = FileChange::Added;
  for (Hunk& hunk : out.hunks) {
    std::swap(hunk.old_start, hunk.new_start);
    std::swap(hunk.old_count, hunk.new_count);
    for (PatchLine& line : hunk.lines) {
      if (line.kind == LineKind::Added) {
        line.kind = LineKind::Removed;
      } else if (line.kind == LineKind::Removed) {
        line.kind = LineKind::Added;
      }
    }
  }
  return out;
}

Patch reverse_patch(const Patch& patch) {
  Patch out;
  out.files.reserve(patch.files.size());
  for (const FilePatch& file : patch.files) out.files.push_back(reverse_patch(file));
  return out;
}

namespace {

// Diffs of files with CRLF line ends come with LF only (the hunks' lines are read so).
std::string_view without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether the hunk's old side (context and removed lines) stands at `at` in `lines`.
bool old_side_matches(const std::vector<std::string_view>& lines, bool ends_with_newline,
                      std::size_t at, const Hunk& hunk) {
  std::size_t i = at;
  const PatchLine* last = nullptr;
  for (const PatchLine& line : hunk.lines) {
    if (line.kind == LineKind::Added) continue;
    if (i >= lines.size() || without_cr(lines[i]) != line.text) return false;
    last = &line;
    ++i;
  }
  // A line marked as the file's last must be the last, without a line end.
  if (last && last->no_newline) return i == lines.size() && !ends_with_newline;
  return true;
}

}  // namespace

Result<std::string, WidgetError> apply_patch(std::string_view text, const FilePatch& patch) {
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  bool ends_with_newline = text.empty() || text.back() == '\n';
  // New lines take the text's line ends.
  const bool crlf = !lines.empty() && lines.front().ends_with('\r');
  std::deque<std::string> written;

  std::vector<std::string_view> out;
  out.reserve(lines.size());
  std::size_t copied = 0;  // lines of `lines` already handled
  for (const Hunk& hunk : patch.hunks) {
    std::size_t old_length = static_cast<std::size_t>(hunk.old_count);
    // A hunk without old lines names the line after which it inserts.
    std::size_t wanted = static_cast<std::size_t>(
        hunk.old_count == 0 ? hunk.old_start : (hunk.old_start > 0 ? hunk.old_start - 1 : 0));
    // Nearest place first, never before what earlier hunks covered.
    std::optional<std::size_t> found;
    std::size_t last_start = lines.size() >= old_length ? lines.size() - old_length : 0;
    for (std::size_t distance = 0;; ++distance) {
      bool any = false;
      if (wanted + distance >= copied && wanted + distance <= last_start) {
        any = true;
        if (old_side_matches(lines, ends_with_newline, wanted + distance, hunk)) {
          found = wanted + distance;
          break;
        }
      }
      if (distance > 0 && wanted >= distance && wanted - distance >= copied &&
          wanted - distance <= last_start) {
        any = true;
        if (old_side_matches(lines, ends_with_newline, wanted - distance, hunk)) {
          found = wanted - distance;
          break;
        }
      }
      if (!any && wanted + distance > last_start &&
          (wanted < distance || wanted - distance < copied)) {
        break;
      }
    }
    if (!found) return std::unexpected(patch_errors::hunk_does_not_match(hunk.old_start));

    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(copied),
               lines.begin() + static_cast<std::ptrdiff_t>(*found));
    const PatchLine* last_new = nullptr;
    for (const PatchLine& line : hunk.lines) {
      if (line.kind == LineKind::Removed) continue;
      out.push_back(crlf ? std::string_view(written.emplace_back(line.text + '\r')) : line.text);
      last_new = &line;
    }
    copied = *found + old_length;
    if (copied == lines.size()) ends_with_newline = !(last_new && last_new->no_newline);
  }
  out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(copied), lines.end());

  std::string result;
  std::size_t size = 0;
  for (std::string_view line : out) size += line.size() + 1;
  result.reserve(size);
  for (std::size_t i = 0; i < out.size(); ++i) {
    result += out[i];
    if (i + 1 < out.size() || ends_with_newline) result += '\n';
  }
  return result;
}

}  // namespace widgets
