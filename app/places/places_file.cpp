#include "app/places/places_file.h"

#include <array>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "app/settings/unreadable_state.h"
#include "kernel/fs.h"
#include "kernel/json_record.h"
#include "kernel/json_text.h"
#include "kernel/paths.h"
#include "kernel/text.h"

namespace kestrov_ide::places {
namespace {

using kestrov_kernel::default_field;
using kestrov_kernel::first_invalid_utf8;
using kestrov_kernel::Json;
using kestrov_kernel::JsonIn;
using kestrov_kernel::read_named_record;
using kestrov_kernel::required_field;

constexpr const char* FILE_NAME = "places.json";

constexpr std::array<std::pair<LinkKind, std::string_view>, 3> LINK_KINDS = {{
    {LinkKind::Started, "started"},
    {LinkKind::Moved, "moved"},
    {LinkKind::Side, "side"},
}};

constexpr std::array<std::pair<ProposalState, std::string_view>, 5> PROPOSAL_STATES = {{
    {ProposalState::Open, "open"},
    {ProposalState::Starting, "starting"},
    {ProposalState::Started, "started"},
    {ProposalState::Here, "here"},
    {ProposalState::Dismissed, "dismissed"},
}};

template <class E, std::size_t N>
std::string_view name_of(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
  for (const auto& [v, name] : names)
    if (v == value) return name;
  return names.front().second;
}

}  // namespace

// Found by the record readers through the enumerations' namespace.
static kestrov_kernel::JsonStatus read_json(JsonIn in, LinkKind& out) {
  return kestrov_kernel::read_name(in, LINK_KINDS, out);
}
static kestrov_kernel::JsonStatus read_json(JsonIn in, ProposalState& out) {
  return kestrov_kernel::read_name(in, PROPOSAL_STATES, out);
}

namespace {

kestrov_kernel::Result<Link, PlacesError> link_from_json(Json& value, std::size_t i) {
  Link link;
  std::string root, folder;
  auto read = read_named_record(
      JsonIn(value), fmt::format("link {}", i + 1),
      {required_field("session", link.session), default_field("parent", link.parent),
       required_field("root", root), required_field("folder", folder),
       default_field("branch", link.branch), default_field("base", link.base),
       required_field("kind", link.kind), default_field("title", link.title),
       default_field("created", link.created)});
  if (!read) return std::unexpected(PlacesError{std::move(read.error().text)});
  link.root = root;
  link.folder = folder;
  return link;
}

kestrov_kernel::Result<Proposal, PlacesError> proposal_from_json(Json& value, std::size_t i) {
  Proposal p;
  auto read =
      read_named_record(JsonIn(value), fmt::format("proposal {}", i + 1),
                        {required_field("id", p.id), required_field("session", p.session),
                         default_field("title", p.title), default_field("prompt", p.prompt),
                         default_field("reason", p.reason), required_field("state", p.state),
                         default_field("child", p.child), default_field("at", p.at)});
  if (!read) return std::unexpected(PlacesError{std::move(read.error().text)});
  return p;
}

kestrov_kernel::Result<ChildNote, PlacesError> note_from_json(Json& value, std::size_t i) {
  ChildNote note;
  auto read =
      read_named_record(JsonIn(value), fmt::format("note {}", i + 1),
                        {required_field("child", note.child), required_field("parent", note.parent),
                         default_field("title", note.title), default_field("text", note.text),
                         default_field("failed", note.failed), default_field("took", note.took),
                         default_field("at", note.at)});
  if (!read) return std::unexpected(PlacesError{std::move(read.error().text)});
  return note;
}

// Reads one top-level array (empty when missing) with `read` for each element.
template <class T, class Read>
kestrov_kernel::Result<void, PlacesError> read_array(Json& root, const char* key,
                                                     std::vector<T>& out, Read read) {
  auto it = root.find(key);
  if (it == root.end()) return {};
  if (!it->is_array())
    return std::unexpected(PlacesError{fmt::format("\"{}\" is not a list", key)});
  for (std::size_t i = 0; i < it->size(); ++i) {
    auto item = read((*it)[i], i);
    if (!item) return std::unexpected(item.error());
    out.push_back(std::move(*item));
  }
  return {};
}

kestrov_kernel::Result<std::filesystem::path, PlacesError> places_path() {
  auto folder = kestrov_kernel::ide_data_dir();
  if (!folder) return std::unexpected(PlacesError{"no data folder"});
  return *folder / FILE_NAME;
}

}  // namespace

kestrov_kernel::Result<std::string, PlacesError> places_to_json(const PlacesState& state) {
  Json links = Json::array();
  for (const Link& link : state.links) {
    if (first_invalid_utf8(link.root.native()) || first_invalid_utf8(link.folder.native()))
      return std::unexpected(PlacesError{"path contains invalid UTF-8 characters"});
    Json item = Json::object();
    item["session"] = link.session;
    item["parent"] = link.parent;
    item["root"] = link.root.native();
    item["folder"] = link.folder.native();
    item["branch"] = kestrov_kernel::optional_json(link.branch);
    item["base"] = kestrov_kernel::optional_json(link.base);
    item["kind"] = name_of(LINK_KINDS, link.kind);
    item["title"] = kestrov_kernel::optional_json(link.title);
    item["created"] = link.created;
    links.push_back(std::move(item));
  }
  Json proposals = Json::array();
  for (const Proposal& p : state.proposals) {
    Json item = Json::object();
    item["id"] = p.id;
    item["session"] = p.session;
    item["title"] = p.title;
    item["prompt"] = p.prompt;
    item["reason"] = p.reason;
    item["state"] = name_of(PROPOSAL_STATES, p.state);
    item["child"] = kestrov_kernel::optional_json(p.child);
    item["at"] = p.at;
    proposals.push_back(std::move(item));
  }
  Json notes = Json::array();
  for (const ChildNote& note : state.notes) {
    Json item = Json::object();
    item["child"] = note.child;
    item["parent"] = note.parent;
    item["title"] = note.title;
    item["text"] = note.text;
    item["failed"] = note.failed;
    item["took"] = note.took;
    item["at"] = note.at;
    notes.push_back(std::move(item));
  }
  Json root = Json::object();
  root["links"] = std::move(links);
  root["proposals"] = std::move(proposals);
  root["notes"] = std::move(notes);
  root["finished"] = state.finished;
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

kestrov_kernel::Result<PlacesState, PlacesError> places_from_json(std::string_view text) {
  auto doc = kestrov_kernel::parse_json_document(text);
  if (!doc)
    return std::unexpected(
        PlacesError{fmt::format("places.json is not JSON: {}", doc.error().text)});
  Json& root = doc->value;
  if (!root.is_object()) return std::unexpected(PlacesError{"places.json is not an object"});

  PlacesState state;
  auto read = [&]() -> kestrov_kernel::Result<void, PlacesError> {
    if (auto r = read_array(root, "links", state.links, link_from_json); !r) return r;
    if (auto r = read_array(root, "proposals", state.proposals, proposal_from_json); !r) return r;
    if (auto r = read_array(root, "notes", state.notes, note_from_json); !r) return r;
    std::vector<std::string> finished;
    auto read_id = [](const Json& v,
                      std::size_t i) -> kestrov_kernel::Result<std::string, PlacesError> {
      if (!v.is_string())
        return std::unexpected(PlacesError{fmt::format("finished id {} is not a string", i + 1)});
      return v.get<std::string>();
    };
    if (auto r = read_array(root, "finished", finished, read_id); !r) return r;
    state.finished.insert(finished.begin(), finished.end());
    return {};
  };
  if (auto r = read(); !r)
    return std::unexpected(PlacesError{fmt::format("places.json: {}", r.error().text)});
  return state;
}

kestrov_kernel::Result<void, PlacesError> save_places(const PlacesState& state) {
  auto path = places_path();
  if (!path) return {};
  auto text = places_to_json(state);
  if (!text) return std::unexpected(text.error());
  // Two saves at once must not share the temporary file.
  static std::mutex writing;
  std::lock_guard lock(writing);
  if (auto kept = settings::keep_unreadable_state_before_write(*path); !kept)
    return std::unexpected(PlacesError{kept.error().text});
  auto written = kestrov_kernel::write_file_atomic(
      *path, *text, {.temp_path = kestrov_kernel::json_temp_path(*path)});
  if (!written) return std::unexpected(PlacesError{written.error().text});
  return {};
}

kestrov_kernel::Result<PlacesState, PlacesError> load_places() {
  auto path = places_path();
  if (!path) return PlacesState{};
  std::error_code ec;
  if (!std::filesystem::exists(*path, ec) && !ec) return PlacesState{};
  // A file that is there but cannot be read as a whole is noted, so the first save
  // keeps a copy of it before replacing it.
  auto text = kestrov_kernel::read_file(*path);
  if (!text) {
    settings::note_state_file_readability(*path, true);
    return std::unexpected(PlacesError{text.error().text});
  }
  auto state = places_from_json(*text);
  settings::note_state_file_readability(*path, !state.has_value());
  return state;
}

}  // namespace kestrov_ide::places
