#pragma once

#include <string>
#include <vector>

#include "kernel/json_fwd.h"

namespace kestrov_ide::workspace::timeline_list {

// The texts of a stored turn item's "content" array, in order: each element's string
// "text", leaving out the chat-context preamble that a prompt with attached chat carries.
std::vector<std::string> turn_text_parts(const kestrov_kernel::Json& content);

}  // namespace kestrov_ide::workspace::timeline_list
