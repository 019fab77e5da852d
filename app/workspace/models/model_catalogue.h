#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/protocol/models.h"

// How the window picks a kind's model from its catalogue, and how it retries a local core
// whose catalogue came back empty: a core that has just signed in often lists no models
// for a moment, so one delayed reload follows, then one core refresh, then nothing more
// until a good catalogue arrives.
namespace kestrov_ide::workspace {

// The model a kind uses: the chosen id when the catalogue has it, else the model the
// engine marks as default, else the first; null for an empty catalogue.
const kestrov_ide_engine::protocol::ModelRecord* current_model(
    const std::vector<kestrov_ide_engine::protocol::ModelRecord>& catalogue,
    const std::string* chosen_id);

// The name to show for `id`: its record's display name, else the id itself.
std::string model_name(const std::vector<kestrov_ide_engine::protocol::ModelRecord>& catalogue,
                       const std::string& id);

// What to do after the core answered with an error or no models.
enum class CatalogueRetry : std::uint8_t { Nothing, DelayedReload, CoreRefresh };

// Advances the core's retry stage (0 none yet, 1 reload scheduled, 2 core refreshed)
// and says what to start. A live core thread holds the refresh back: restarting the core
// would cut it.
CatalogueRetry next_catalogue_retry(std::uint8_t& stage, bool core_thread_live);

// The texts of the question asked when the model changes during a running turn, and the
// notice after a switch; in the UI language.
std::string model_switch_title();
std::string model_switch_message(const std::string& current_name, const std::string& new_name);
std::vector<std::string> model_switch_answers();
std::string model_switched_notice(const std::string& name);

}  // namespace kestrov_ide::workspace
