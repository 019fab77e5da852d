#pragma once

#include <string_view>
#include <vector>

namespace kestrov_ide_engine::core {

// The fields of a line split at runs of Unicode white space; white space at either end gives
// no empty field.
std::vector<std::string_view> split_fields(std::string_view line);

}  // namespace kestrov_ide_engine::core
