#pragma once

// Lenient readers of single entries in loosely shaped lists: a skill of the Chat AI service,
// a tool of one of its MCP servers, and the text of one part of a Roverar prompt.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::protocol {

struct SkillEntry {
  std::string id;    // trimmed, never empty
  std::string name;  // trimmed; the id when the entry gives no usable name
  std::string summary_vi;
  std::string summary_en;
  std::uint32_t prompt_tokens = 0;

  bool operator==(const SkillEntry&) const = default;
};

struct ToolEntry {
  std::string name;  // never empty
  std::string description;

  bool operator==(const ToolEntry&) const = default;
};

// The skill of one list entry; none without a usable "key" (or, lacking it, "id").
std::optional<SkillEntry> read_skill_entry(const kestrov_kernel::Json& value);

// The tool of one list entry; none without a non-empty "name".
std::optional<ToolEntry> read_tool_entry(const kestrov_kernel::Json& value);

// One part of the user's input in a Roverar prompt.
struct PromptInputPart {
  struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
  };
  struct Mention {
    std::string name;
    bool operator==(const Mention&) const = default;
  };
  struct Skill {
    std::string name;
    bool operator==(const Skill&) const = default;
  };
  // An attached file or image.
  struct Other {
    bool operator==(const Other&) const = default;
  };

  std::variant<Text, Mention, Skill, Other> value;

  bool operator==(const PromptInputPart&) const = default;
};

// The text a part adds to the recorded message: the text itself, "@name" for a mention,
// "$name" for a skill; none for attachments.
std::optional<std::string> input_part_text(const PromptInputPart& part);

}  // namespace kestrov_ide_engine::protocol
