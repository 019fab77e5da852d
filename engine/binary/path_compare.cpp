#include "engine/binary/path_compare.h"

namespace kestrov_ide_engine::binary {

namespace {

// Hands each non-empty name of `path` to `take(names, name)`, which decides what it does.
template <class Take>
PathNames split_path(std::string_view path, Take take) {
  PathNames out;
  out.absolute = path.starts_with('/');
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(pos, end - pos);
    pos = end + 1;
    if (!name.empty()) take(out, name);
  }
  return out;
}

}  // namespace

PathNames path_names_as_written(std::string_view path) {
  return split_path(path, [](PathNames& out, std::string_view name) {
    // "./a" is a different path from "a"; "a/./b" is "a/b".
    bool leading = out.names.empty() && !out.absolute;
    if (name != "." || leading) out.names.push_back(name);
  });
}

PathNames path_names_resolved(std::string_view path) {
  return split_path(path, [](PathNames& out, std::string_view name) {
    if (name == ".") return;
    if (name == ".." && !out.names.empty() && out.names.back() != "..") {
      out.names.pop_back();
      return;
    }
    out.names.push_back(name);
  });
}

std::string join_path_names(const PathNames& path) {
  std::string out = path.absolute ? "/" : "";
  for (std::size_t i = 0; i < path.names.size(); ++i) {
    if (i > 0) out += '/';
    out += path.names[i];
  }
  return out;
}

std::string path_key(std::string_view path) {
  return join_path_names(path_names_as_written(path));
}

}  // namespace kestrov_ide_engine::binary
