#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kernel/json_fwd.h"

// What a session's token use costs, from the price record the model catalogue gives
// for a model.
namespace kestrov_ide::workspace::composer {

// Token counts to price; negative counts count as none.
struct PricedTokens {
  std::int64_t input = 0;
  std::int64_t cached_input = 0;  // part of `input`
  std::int64_t output = 0;

  bool operator==(const PricedTokens&) const = default;
};

struct ModelCost {
  std::string currency;  // "VND" unless the record names one
  double amount = 0;

  bool operator==(const ModelCost&) const = default;
};

// None unless the record's "unit" is "token" or "token_request" and "input_per_million"
// is a number. The output and cached-input prices default to the input price; cached
// input is priced at its own rate and the rest of the input at the input rate.
std::optional<ModelCost> parse_model_pricing(const PricedTokens& tokens,
                                             const kestrov_kernel::Json& price);

}  // namespace kestrov_ide::workspace::composer
