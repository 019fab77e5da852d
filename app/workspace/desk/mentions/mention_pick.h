#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/desk/mentions/mention_candidates.h"
#include "app/workspace/session_state.h"
#include "toolkit/input/keystroke.h"

namespace kestrov_ide::workspace::desk {

// What a key does to the open mention popup.
enum class MentionKey { Up, Down, Accept, Dismiss };

// The popup's keys: up and down move, tab and enter pick, escape closes. Shift+Enter and
// keys held with Control, Alt or the platform key go on to the composer.
std::optional<MentionKey> mention_key(const toolkit::Keystroke& keystroke);

// The label that marks an attachment as a skill mention.
std::string skill_mention_label(std::string_view name);

// The composer text with the "@" and everything after it replaced by `replacement`; none
// when no mention is being typed.
std::optional<std::string> replace_mention_query(std::string_view composer_text,
                                                 std::string_view replacement);

// A pick: the new composer text (none when no mention is typed) and the attachment it adds
// (none when the same path or skill is already attached).
struct MentionPick {
  std::optional<std::string> composer_text;
  std::optional<ComposerAttachment> attachment;
};

// A file becomes its relative path and a space, a folder its path with one "/" and a space;
// both attach their absolute path. A skill leaves no text and attaches "skill:{name}".
MentionPick pick_mention(const MentionCandidate& row, std::string_view composer_text,
                         const std::vector<ComposerAttachment>& attachments);

}  // namespace kestrov_ide::workspace::desk
