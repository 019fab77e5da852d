#pragma once

#include <string>

namespace kestrov_ide_engine::rpc {

// What the peer sent that could not be read as a message or a part of one: a line too long or
// not UTF-8, an id of the wrong type. The message is the text the user sees.
struct WireError {
  std::string message;
  bool operator==(const WireError&) const = default;
};

}  // namespace kestrov_ide_engine::rpc
