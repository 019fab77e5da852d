#include "app/workspace/composer/worktree_preview.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "kernel/text_fold.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_kernel::tr;

constexpr std::size_t SLUG_LIMIT = 48;

bool is_slug_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<std::string> first_line_slug(std::string_view text) {
  std::optional<std::string_view> line;
  kestrov_kernel::for_each_line(text, [&](std::string_view candidate) {
    if (!line && !kestrov_kernel::trim_unicode(candidate).empty()) line = candidate;
  });
  if (!line) return std::nullopt;
  const std::string folded = kestrov_kernel::fold_vietnamese_diacritics(*line);
  std::string slug;
  bool gap = false;
  for (char c : folded) {
    if (is_slug_char(c)) {
      if (gap && !slug.empty()) slug += '-';
      gap = false;
      if (slug.size() >= SLUG_LIMIT) break;
      slug += c;
    } else {
      gap = true;
    }
  }
  if (slug.empty() || slug == "plan") return std::nullopt;
  return slug;
}

std::string worktree_branch_preview(std::string_view composer_text) {
  if (auto slug = first_line_slug(composer_text)) return "kestrov/" + *slug;
  return std::string(tr("đặt theo câu hỏi đầu", "named after the first message"));
}

std::string worktree_base_preview(const std::optional<std::string>& picked,
                                  const std::optional<std::string>& current_branch) {
  if (picked) return *picked;
  if (current_branch) return *current_branch;
  return "HEAD";
}

WorktreeSetupPreview worktree_setup_preview(const std::filesystem::path& root) {
  WorktreeSetupPreview preview{.root = root};
  if (std::ifstream in(root / ".worktreeinclude"); in) {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!kestrov_kernel::trim_unicode(line).empty()) preview.include_entries.push_back(line);
    }
  }
  std::error_code error;
  preview.has_setup_script =
      std::filesystem::is_regular_file(root / ".kestrov" / "worktree-setup.sh", error);
  return preview;
}

std::string copied_entries_text(std::size_t count) {
  return fmt::format(fmt::runtime(tr("chép {} mục từ", "copies {} item(s) from")), count);
}

}  // namespace kestrov_ide::workspace::composer
