#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/api/engine_event.h"
#include "kernel/json_text.h"

// Short notes the window keeps about each turn: a prompt cache that was missed (and why),
// a model the core switched the turn to, and what a context compaction saved.
namespace kestrov_ide::workspace::events {

enum class CacheMissReason : std::uint8_t {
  ModelChanged = 0,
  Idle = 1,     // the thread rested past the cache window
  NotKept = 2,  // the provider did not keep the cache this time
};

struct CacheMiss {
  std::int64_t uncached_tokens = 0;
  std::optional<std::string> cost;
  CacheMissReason reason = CacheMissReason::NotKept;
  std::uint64_t idle_minutes = 0;  // for Idle only
  bool operator==(const CacheMiss&) const = default;
};

struct ModelRerouted {
  std::string from;
  std::string to;
  bool operator==(const ModelRerouted&) const = default;
};

using TurnNote = std::variant<CacheMiss, ModelRerouted>;

struct Compaction {
  std::int64_t tokens_before = 0;
  std::optional<std::int64_t> tokens_after;
  bool operator==(const Compaction&) const = default;
};

// The notes of one thread.
struct TurnNotes {
  std::optional<std::uint64_t> last_usage_time;  // wall-clock seconds
  std::optional<std::string> last_model;
  // The last compaction still waiting for the token count after it.
  std::optional<std::string> pending_compaction;
  std::map<std::string, std::vector<TurnNote>> by_turn;
  std::map<std::string, Compaction> compactions;
  bool operator==(const TurnNotes&) const = default;
};

// A cache that rested this long is taken as expired.
inline constexpr std::int64_t CACHE_WINDOW_SECONDS = 300;

// The parameters of a "model/rerouted" notification: one note per turn and pair of models.
void note_model_reroute(TurnNotes& notes, const kestrov_kernel::Json& params);

// What the window knows of the thread when its token use arrives.
struct UsageContext {
  // The counts the thread's timeline held before this event.
  std::optional<kestrov_ide_engine::api::TokenUsageSummary> previous;
  // The running turn, else the newest turn of the timeline.
  std::optional<std::string> turn;
  // Known only for the shown session.
  std::optional<std::string> model;
  std::optional<std::string> cost;
  // Wall-clock seconds.
  std::uint64_t now = 0;
};

// A token use: completes a pending compaction and notes a cache miss of the turn, when
// less than a tenth of at least 30,000 new input tokens came from a cache that was in use.
void note_token_usage(TurnNotes& notes, const kestrov_ide_engine::api::TokenUsageSummary& usage,
                      const UsageContext& context);

// A finished context compaction whose thread last used `tokens_before` tokens.
void note_compaction(TurnNotes& notes, const std::string& item_id,
                     std::optional<std::int64_t> tokens_before);

}  // namespace kestrov_ide::workspace::events
