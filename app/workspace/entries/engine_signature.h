#pragma once

#include <optional>
#include <string>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"

namespace kestrov_ide::workspace::entries {

// The model that answers, as the signature line shows it.
struct SignatureModel {
  std::string logo_key;  // what `model_logo` draws the logo from (the model's id)
  std::string name;
};

// The line above an answer that says who answers: the product's mark and "KESTROV", then
// the model with its logo when one is given, then "· {effort}" when an effort word is
// given and not empty. The timeline passes either a model or the effort in use, not both.
toolkit::Div& render_engine_signature(const std::optional<SignatureModel>& model,
                                      const std::optional<std::string>& effort,
                                      const toolkit::App& app);

}  // namespace kestrov_ide::workspace::entries
