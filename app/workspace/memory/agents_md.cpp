#include "app/workspace/memory/agents_md.h"

#include <algorithm>
#include <expected>
#include <system_error>
#include <utility>

#include "app/workspace/save_file.h"
#include "kernel/fs.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::memory {

namespace {

// A heading of level one or two ends the Remember section; deeper headings belong to it.
bool ends_section(std::string_view line) {
  return line.starts_with("# ") || (line.starts_with("## ") && line != REMEMBER_HEADING);
}

std::string_view without_carriage_return(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::string as_list_item(std::string_view text) {
  std::string item = "- ";
  bool line_start = false;
  for (const char c : kestrov_kernel::trim_unicode(text)) {
    if (line_start && c != '\n') item += "  ";
    line_start = c == '\n';
    item += c;
  }
  item += '\n';
  return item;
}

}  // namespace

std::string add_to_remember_section(std::string_view agents_md, std::string_view text) {
  const std::string item = as_list_item(text);
  // Where the section's body starts (after its heading line) and where the section ends.
  std::size_t body = std::string_view::npos;
  std::size_t end = agents_md.size();
  for (std::size_t at = 0; at < agents_md.size();) {
    const std::size_t line_end = std::min(agents_md.find('\n', at), agents_md.size());
    const std::string_view line = without_carriage_return(agents_md.substr(at, line_end - at));
    const std::size_t next = std::min(line_end + 1, agents_md.size());
    if (body == std::string_view::npos) {
      if (line == REMEMBER_HEADING) body = next;
    } else if (ends_section(line)) {
      end = at;
      break;
    }
    at = next;
  }

  std::string out(agents_md);
  if (body == std::string_view::npos) {
    if (!out.empty()) out += out.ends_with('\n') ? "\n" : "\n\n";
    return out.append(REMEMBER_HEADING).append("\n\n").append(item);
  }
  // The item follows the section's last line that is not blank; the blank lines before the
  // next heading stay after it.
  std::size_t insert_at = end;
  while (insert_at > body && std::string_view(" \t\r\n").contains(agents_md[insert_at - 1]))
    --insert_at;
  out.assign(agents_md.substr(0, insert_at));
  if (!out.ends_with('\n')) out += '\n';
  // An empty section: one blank line under the heading.
  if (insert_at == body) out += '\n';
  out += item;
  if (end < agents_md.size()) out.append("\n").append(agents_md.substr(end));
  return out;
}

kestrov_kernel::Result<void, std::string> remember_in_file(const std::filesystem::path& path,
                                                           std::string_view text) {
  std::string current;
  std::error_code missing;
  if (std::filesystem::status(path, missing).type() != std::filesystem::file_type::not_found) {
    auto read = kestrov_kernel::read_file(path);
    if (!read) return std::unexpected(std::move(read.error().text));
    current = std::move(*read);
  }
  auto saved = save_file_atomically(path, add_to_remember_section(current, text));
  if (!saved) return std::unexpected(std::move(saved.error().text));
  return {};
}

}  // namespace kestrov_ide::workspace::memory
