#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrov_ide_engine::binary {

// A path cut at "/" into its names; the empty names of repeated and trailing "/" are dropped.
struct PathNames {
  bool absolute = false;
  std::vector<std::string_view> names;  // views into the path that was cut
};

// The names as written: "." is dropped except as the first name of a relative path ("./a" is
// not "a"); ".." is kept.
PathNames path_names_as_written(std::string_view path);

// The names with "." dropped and each ".." taking away the name before it; a ".." with no
// name before it stays.
PathNames path_names_resolved(std::string_view path);

// "/" for an absolute path, then the names joined with "/".
std::string join_path_names(const PathNames& path);

// A form of a path in which paths equal component by component are equal: repeated and
// trailing "/" and a "." component after the first make no difference ("/usr//bin/." and
// "/usr/bin" give the same key); ".." is kept as written.
std::string path_key(std::string_view path);

inline bool same_path(std::string_view a, std::string_view b) {
  return path_key(a) == path_key(b);
}

}  // namespace kestrov_ide_engine::binary
