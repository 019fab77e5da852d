#pragma once

// Small records that appear inside the core's items: the state of a command or call,
// what a shell command does, and one changed file of a file change.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::protocol {

// The state of a command, a file change or a tool or agent call. A name that a newer
// core adds reads as Unknown rather than failing the item.
enum class ItemStatus : std::uint8_t {
  InProgress = 0,
  Completed = 1,
  Failed = 2,
  Declined = 3,
  Unknown = 4,
};

// A JSON string, or an object whose single member is the name with null or {} as value.
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ItemStatus& out);

// The core's reading of what a shell command does. Kinds it does not list read as Other.
struct WireCommandAction {
  struct Read {
    std::string command;
    std::string name;
    std::string path;
    bool operator==(const Read&) const = default;
  };
  struct ListFiles {
    std::string command;
    std::optional<std::string> path;
    bool operator==(const ListFiles&) const = default;
  };
  struct Search {
    std::string command;
    std::optional<std::string> query;
    std::optional<std::string> path;
    bool operator==(const Search&) const = default;
  };
  struct Unknown {
    std::string command;
    bool operator==(const Unknown&) const = default;
  };
  struct Other {
    bool operator==(const Other&) const = default;
  };

  std::variant<Read, ListFiles, Search, Unknown, Other> value;

  bool operator==(const WireCommandAction&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, WireCommandAction& out);

// What happens to one changed file. Kinds it does not list read as Unknown.
struct PatchChangeKind {
  struct Add {
    bool operator==(const Add&) const = default;
  };
  struct Delete {
    bool operator==(const Delete&) const = default;
  };
  struct Update {
    std::optional<std::string> move_path;  // where the file moves to
    bool operator==(const Update&) const = default;
  };
  struct Unknown {
    bool operator==(const Unknown&) const = default;
  };

  std::variant<Add, Delete, Update, Unknown> value;

  bool operator==(const PatchChangeKind&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, PatchChangeKind& out);

// One changed file of a file change or of a patch update.
struct FileUpdateChange {
  std::string path;
  PatchChangeKind kind;
  std::string diff;

  static kestrov_kernel::JsonRead<FileUpdateChange> deserialize(kestrov_kernel::Json value);

  bool operator==(const FileUpdateChange&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, FileUpdateChange& out);

}  // namespace kestrov_ide_engine::protocol
