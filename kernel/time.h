#pragma once

#include <cstdint>

namespace kestrov_kernel {

// Wall-clock milliseconds since the Unix epoch; 0 when the clock reads earlier.
std::int64_t now_ms();

}  // namespace kestrov_kernel
