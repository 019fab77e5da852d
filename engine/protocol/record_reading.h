#pragma once

// The vocabulary of the protocol's record readers: the record-reading layer's names,
// the member that tags a record's kind, and lookups of enumeration values by name.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

using kestrov_kernel::default_field;
using kestrov_kernel::Json;
using kestrov_kernel::JsonIn;
using kestrov_kernel::JsonRead;
using kestrov_kernel::JsonStatus;
using kestrov_kernel::optional_field;
using kestrov_kernel::read_json_value;
using kestrov_kernel::read_record;
using kestrov_kernel::required_field;

// The member that names the kind of a tagged record of the core.
inline const std::string TYPE_KEY = "type";

// The value that `name` stands for in `table` (compared exactly), else `fallback`:
// enumerations of the core's words keep a catch-all value rather than failing.
template <class E>
E value_named(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> table,
              E fallback) {
  for (const auto& [word, value] : table) {
    if (word == name) return value;
  }
  return fallback;
}

}  // namespace kestrov_ide_engine::protocol
