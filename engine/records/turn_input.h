#pragma once

#include <string>
#include <variant>
#include <vector>

#include "kernel/json_fwd.h"

// The input parts of a prompt, as the Workspace builds them, and their JSON for the core.
namespace kestrov_ide_engine::records {

struct TurnInputItem {
  struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
  };
  // A file the user attached or referred to.
  struct Mention {
    std::string name;  // display name
    std::string path;
    bool operator==(const Mention&) const = default;
  };
  struct LocalImage {
    std::string path;
    bool operator==(const LocalImage&) const = default;
  };
  struct Skill {
    std::string name;
    std::string path;
    bool operator==(const Skill&) const = default;
  };

  std::variant<Text, Mention, LocalImage, Skill> part;

  bool operator==(const TurnInputItem&) const = default;
};

// One part as the core reads it: {"type": "text", "text", "text_elements": []},
// {"type": "mention", "name", "path"}, {"type": "localImage", "path"} or
// {"type": "skill", "name", "path"}.
kestrov_kernel::Json turn_input_item_json(const TurnInputItem& item);

// The `input` array of turn/start and turn/steer: every part in order, then one text part
// "[Attached files]\n- name (path)…" listing the mentions whose path and name the typed
// text does not already contain.
kestrov_kernel::Json build_turn_input(const std::vector<TurnInputItem>& items);

}  // namespace kestrov_ide_engine::records
