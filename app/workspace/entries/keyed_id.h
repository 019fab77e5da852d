#pragma once

#include <string>
#include <string_view>

#include "toolkit/element/element_id.h"

namespace kestrov_ide::workspace::entries {

// The element id `prefix` followed by an entry's key ("user-md-" and "m7": "user-md-m7").
inline toolkit::ElementId keyed_id(std::string_view prefix, std::string_view key) {
  std::string name;
  name.reserve(prefix.size() + key.size());
  name.append(prefix).append(key);
  return toolkit::ElementId(std::string_view(name));
}

}  // namespace kestrov_ide::workspace::entries
