#include "app/workspace/composer/model_pricing.h"

#include <algorithm>

#include "kernel/json_lookup.h"
#include "kernel/json_text.h"

namespace kestrov_ide::workspace::composer {
namespace {

constexpr double TOKENS_PER_PRICE = 1'000'000;

std::optional<double> number_member(const kestrov_kernel::Json& record, std::string_view key) {
  const kestrov_kernel::Json* value = kestrov_kernel::member_of(record, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

}  // namespace

std::optional<ModelCost> parse_model_pricing(const PricedTokens& tokens,
                                             const kestrov_kernel::Json& price) {
  const std::string* unit = kestrov_kernel::string_member(price, "unit");
  if (unit == nullptr || (*unit != "token" && *unit != "token_request")) return std::nullopt;
  const std::optional<double> input_price = number_member(price, "input_per_million");
  if (!input_price) return std::nullopt;
  const double output_price = number_member(price, "output_per_million").value_or(*input_price);
  const double cached_price =
      number_member(price, "cached_input_per_million").value_or(*input_price);

  const std::int64_t input = std::max<std::int64_t>(tokens.input, 0);
  const std::int64_t cached = std::clamp<std::int64_t>(tokens.cached_input, 0, input);
  const std::int64_t output = std::max<std::int64_t>(tokens.output, 0);
  const double amount =
      (*input_price * static_cast<double>(input - cached) +
       cached_price * static_cast<double>(cached) + output_price * static_cast<double>(output)) /
      TOKENS_PER_PRICE;
  const std::string* currency = kestrov_kernel::string_member(price, "currency");
  return ModelCost{currency != nullptr ? *currency : "VND", amount};
}

}  // namespace kestrov_ide::workspace::composer
