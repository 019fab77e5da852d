#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide_engine::binary {

// A form of a path in which paths equal component by component are equal: repeated and
// trailing "/" and a "." component after the first make no difference ("/usr//bin/." and
// "/usr/bin" give the same key); ".." is kept as written.
std::string path_key(std::string_view path);

inline bool same_path(std::string_view a, std::string_view b) {
  return path_key(a) == path_key(b);
}

}  // namespace kestrov_ide_engine::binary
