#include "app/workspace/approvals/rule_sources.h"

#include <cerrno>
#include <expected>
#include <utility>

#include <fmt/format.h>

#include "app/settings/unreadable_state.h"
#include "app/workspace/save_file.h"
#include "kernel/fs.h"
#include "kernel/json_lookup.h"
#include "kernel/json_text.h"
#include "kernel/log.h"
#include "kernel/time.h"

namespace kestrov_ide::workspace::approvals {
namespace {

using kestrov_kernel::Json;

constexpr const char* LOG_TARGET = "kestrov_ide::workspace::approvals";

// What reading the file found.
struct ReadOutcome {
  RuleSources sources;
  // The file is there but could not be read whole; it must not be replaced as it is.
  bool unreadable = false;
};

ReadOutcome read_sources(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return {};
  auto text = kestrov_kernel::read_file(path);
  if (!text) {
    kestrov_kernel::log::warn(LOG_TARGET, "{}", text.error().text);
    return {.unreadable = true};
  }
  auto sources = rule_sources_from_json(*text);
  if (!sources) {
    kestrov_kernel::log::warn(LOG_TARGET, "{}: {}", path.string(), sources.error().text);
    return {.unreadable = true};
  }
  return {.sources = std::move(*sources)};
}

}  // namespace

std::int64_t rule_source_time(std::chrono::system_clock::time_point now) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return seconds < 0 ? 0 : seconds;
}

std::string rule_sources_to_json(const RuleSources& sources) {
  Json root = Json::object();
  for (const auto& [id, source] : sources) {
    Json record = Json::object();
    record["session"] = source.session;
    record["at"] = source.at;
    root[id] = std::move(record);
  }
  // A title with invalid UTF-8 is written with U+FFFD rather than failing the record.
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

kestrov_kernel::Result<RuleSources, RuleSourcesError> rule_sources_from_json(
    std::string_view text) {
  auto doc = kestrov_kernel::parse_json_document(text);
  if (!doc) return std::unexpected(RuleSourcesError{fmt::format("not JSON: {}", doc.error().text)});
  const Json& root = doc->value;
  if (!root.is_object()) return std::unexpected(RuleSourcesError{"not a JSON object"});
  RuleSources sources;
  for (const auto& [id, record] : root.items()) {
    const std::string* session = kestrov_kernel::string_member(record, "session");
    auto at = kestrov_kernel::json_i64(kestrov_kernel::member_of(record, "at"));
    if (!session || !at)
      return std::unexpected(RuleSourcesError{
          fmt::format("rule \"{}\" needs a text \"session\" and a whole number \"at\"", id)});
    sources[id] = RuleSource{*session, *at};
  }
  return sources;
}

RuleSources load_rule_sources(const std::filesystem::path& data_folder) {
  return read_sources(data_folder / RULE_SOURCES_FILE).sources;
}

RuleSourcesUpdate record_rule_source(const std::filesystem::path& data_folder,
                                     const std::string& rule_id, RuleSource source) {
  const std::filesystem::path path = data_folder / RULE_SOURCES_FILE;
  ReadOutcome read = read_sources(path);
  RuleSourcesUpdate update{std::move(read.sources), std::nullopt};
  update.sources[rule_id] = std::move(source);

  if (read.unreadable) {
    auto kept = settings::keep_state_file_copy(path, kestrov_kernel::now_ms());
    if (!kept) {
      update.error = RuleSourcesError{fmt::format("{} could not be read and is left in place: {}",
                                                  path.string(), kept.error().text)};
      return update;
    }
    kestrov_kernel::log::warn(LOG_TARGET, "{} could not be read; its old contents are kept in {}",
                              path.string(), kept->string());
  }
  if (auto made = kestrov_kernel::create_dirs(data_folder); !made) {
    update.error = RuleSourcesError{made.error().text};
    return update;
  }
  if (auto saved = save_file_atomically(path, rule_sources_to_json(update.sources)); !saved)
    update.error = RuleSourcesError{saved.error().text};
  return update;
}

}  // namespace kestrov_ide::workspace::approvals
