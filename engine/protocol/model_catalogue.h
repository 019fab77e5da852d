#pragma once

// The agent model catalogue of the cloud service, turned into the models written for the
// Roverar profile.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::protocol {

// One model the signed-in account may call, with every value the profile needs.
struct HarnessModel {
  std::string slug;          // as the catalogue spells it
  std::string display_name;  // never empty
  std::string description;
  std::vector<std::string> reasoning_levels;           // in catalogue order
  std::optional<std::string> default_reasoning_level;  // only when among the levels
  std::uint64_t context_window = 0;
  std::uint64_t max_output_tokens = 0;
  bool accepts_images = true;

  bool operator==(const HarnessModel&) const = default;
};

// The model of one catalogue entry; none when the entry has no usable slug.
std::optional<HarnessModel> harness_model_from_json(const kestrov_kernel::Json& value);

// Every usable model of the catalogue document's "models" list, in order; empty when the
// document has no such list.
std::vector<HarnessModel> harness_models_from_catalogue(const kestrov_kernel::Json& document);

}  // namespace kestrov_ide_engine::protocol
