#include "app/workspace/desk/mentions/mention_pick.h"

#include <algorithm>
#include <filesystem>

#include "app/workspace/desk/mentions/mention_query.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::desk {

namespace {

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Byte-equal, or equal part by part ("a//b" is "a/b").
  return a.native() == b.native() || a == b;
}

}  // namespace

std::optional<MentionKey> mention_key(const toolkit::Keystroke& keystroke) {
  const toolkit::Modifiers& held = keystroke.modifiers;
  if (held.control || held.alt || held.platform) return std::nullopt;
  const std::string& key = keystroke.key;
  if (key == "up") return MentionKey::Up;
  if (key == "down") return MentionKey::Down;
  if (key == "tab") return MentionKey::Accept;
  if (key == "enter" && !held.shift) return MentionKey::Accept;
  if (key == "escape") return MentionKey::Dismiss;
  return std::nullopt;
}

std::string skill_mention_label(std::string_view name) {
  return "skill:" + std::string(name);
}

std::optional<std::string> replace_mention_query(std::string_view composer_text,
                                                 std::string_view replacement) {
  std::optional<MentionQuery> found = find_mention_query(composer_text);
  if (!found) return std::nullopt;
  std::string text(composer_text.substr(0, found->at));
  text += replacement;
  return text;
}

MentionPick pick_mention(const MentionCandidate& row, std::string_view composer_text,
                         const std::vector<ComposerAttachment>& attachments) {
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const FileCandidate& file) {
            std::string chip = file.relative_path;
            if (file.folder && !chip.ends_with('/')) chip += '/';
            chip += ' ';
            ComposerAttachment attachment{file.display_name, file.absolute_path};
            const bool attached = std::ranges::any_of(attachments, [&](const auto& present) {
              return same_path(present.path, attachment.path);
            });
            return MentionPick{replace_mention_query(composer_text, chip),
                               attached ? std::nullopt : std::optional(std::move(attachment))};
          },
          [&](const SkillEntry& skill) {
            ComposerAttachment attachment{skill_mention_label(skill.name), skill.path};
            const bool attached = std::ranges::any_of(attachments, [&](const auto& present) {
              return present.label == attachment.label;
            });
            return MentionPick{replace_mention_query(composer_text, ""),
                               attached ? std::nullopt : std::optional(std::move(attachment))};
          },
      },
      row.value);
}

}  // namespace kestrov_ide::workspace::desk
