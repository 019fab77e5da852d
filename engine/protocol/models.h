#pragma once

// The core's model catalogue as "model/list" answers it, and the record of a catalogue entry
// that the model pickers show.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

// A reasoning effort a model accepts; the effort is any word the core uses.
struct ReasoningEffortOption {
  std::string reasoning_effort;
  std::string description;

  bool operator==(const ReasoningEffortOption&) const = default;
};

// A service tier a model can run on (the fast mode among them).
struct ServiceTierOption {
  std::string id;
  std::string name;

  bool operator==(const ServiceTierOption&) const = default;
};

// One entry of the core's model catalogue.
struct Model {
  std::string id;
  std::string model;
  std::string display_name;
  std::string description;
  bool hidden = false;
  bool is_default = false;
  std::vector<ReasoningEffortOption> supported_reasoning_efforts;
  std::optional<std::string> default_reasoning_effort;
  std::vector<ServiceTierOption> service_tiers;
  std::optional<std::int64_t> context_window;
  std::optional<std::int64_t> max_context_window;

  bool operator==(const Model&) const = default;
};

// One page of the catalogue.
struct ModelListResponse {
  std::vector<Model> data;
  std::optional<std::string> next_cursor;  // none on the last page

  static kestrov_kernel::JsonRead<ModelListResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const ModelListResponse&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ReasoningEffortOption& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ServiceTierOption& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, Model& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ModelListResponse& out);

// A model as the window's catalogue keeps it.
struct ModelRecord {
  std::string id;
  std::string display_name;  // never empty: the id when the core gave no name
  std::string description;
  std::vector<std::string> efforts;  // in the core's order
  std::optional<std::string> default_effort;
  std::optional<std::int64_t> context_window;      // only when above 0
  std::optional<std::int64_t> max_context_window;  // only when above 0
  bool is_default = false;
  bool fast = false;  // the model offers a service tier named "fast"

  bool operator==(const ModelRecord&) const = default;
};

// The catalogue record of a visible model of the core.
ModelRecord model_record_from_core(Model model);

}  // namespace kestrov_ide_engine::protocol
