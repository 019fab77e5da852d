#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/result.h"

// places.json in the data folder: where sessions run and how they relate (the
// folder or worktree a session was started in or moved to, side sessions proposed
// from a chat, notes child sessions leave for their parent, finished ids). The
// places views own the contents; this file fixes their form on disk.
namespace kestrov_ide::places {

// Why places.json could not be read or written, in words for the log.
struct PlacesError {
  std::string text;
};

enum class LinkKind { Started, Moved, Side };

// A session tied to a folder.
struct Link {
  std::string session;
  // The session it came from.
  std::string parent;
  // The project folder, and the folder the session runs in (it or a worktree).
  std::filesystem::path root;
  std::filesystem::path folder;
  std::optional<std::string> branch;
  // The branch the folder's branch was made from.
  std::optional<std::string> base;
  LinkKind kind = LinkKind::Started;
  std::optional<std::string> title;
  std::int64_t created = 0;

  bool operator==(const Link&) const = default;
};

enum class ProposalState { Open, Starting, Started, Here, Dismissed };

// A side session proposed from a chat.
struct Proposal {
  std::string id;
  // The session that made the proposal.
  std::string session;
  std::string title;
  std::string prompt;
  std::string reason;
  ProposalState state = ProposalState::Open;
  // The session started from it.
  std::optional<std::string> child;
  std::int64_t at = 0;

  bool operator==(const Proposal&) const = default;
};

// A note a child session leaves for its parent.
struct ChildNote {
  std::string child;
  std::string parent;
  std::string title;
  std::string text;
  bool failed = false;
  std::int64_t took = 0;
  std::int64_t at = 0;

  bool operator==(const ChildNote&) const = default;
};

struct PlacesState {
  std::vector<Link> links;
  std::vector<Proposal> proposals;
  std::vector<ChildNote> notes;
  // Ids marked as finished.
  std::set<std::string> finished;

  bool operator==(const PlacesState&) const = default;
};

// The file text: members "links", "proposals", "notes", "finished" in this order,
// two-space indentation, absent values as null. Fails with "path contains invalid
// UTF-8 characters" when a link's root or folder is not valid UTF-8.
kestrov_kernel::Result<std::string, PlacesError> places_to_json(const PlacesState& state);

// Reads everything `places_to_json` writes. Unknown members are ignored; a missing
// top-level list is empty; in a record the ids ("session" of a link, "id" and
// "session" of a proposal, "child" and "parent" of a note), a link's "root",
// "folder" and "kind" and a proposal's "state" are required, every other member
// takes its empty value when missing. Anything else is an error (text for the log).
kestrov_kernel::Result<PlacesState, PlacesError> places_from_json(std::string_view text);

// Writes places.json in the data folder through a temporary sibling and a rename,
// so a crash mid-write leaves the previous file whole. A file the last load could
// not read is first kept aside as "places.json.unreadable-<ms>". Without a data
// folder nothing is written. Blocking file I/O.
kestrov_kernel::Result<void, PlacesError> save_places(const PlacesState& state);

// Reads places.json from the data folder: empty without a data folder or a file;
// an error when the file cannot be read or parsed (the caller may treat it as empty).
kestrov_kernel::Result<PlacesState, PlacesError> load_places();

}  // namespace kestrov_ide::places
