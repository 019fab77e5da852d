#pragma once

// The names of the JSON types without the JSON library's definitions: enough for a header
// that declares functions taking or returning JSON, or that names the reader types. A
// `.cpp` file that builds, reads or copies a value includes `kernel/json_text.h`.

#include <nlohmann/json_fwd.hpp>

#include "kernel/result.h"

namespace kestrov_kernel {

// Objects keep their members in the order they were read or written.
using Json = nlohmann::ordered_json;

struct JsonReadError;
struct JsonDocument;
class JsonIn;

using JsonStatus = Result<void, JsonReadError>;
template <class T>
using JsonRead = Result<T, JsonReadError>;

}  // namespace kestrov_kernel
