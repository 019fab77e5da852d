#include "engine/binary/path_compare.h"

namespace kestrov_ide_engine::binary {

std::string path_key(std::string_view path) {
  std::string key;
  bool rooted = !path.empty() && path.front() == '/';
  if (rooted) key = "/";
  bool first = true;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty()) continue;
    // "./a" is a different path from "a"; "a/./b" is "a/b".
    bool keep = part != "." || (first && !rooted);
    first = false;
    if (!keep) continue;
    if (!key.empty() && key.back() != '/') key += '/';
    key += part;
  }
  return key;
}

}  // namespace kestrov_ide_engine::binary
