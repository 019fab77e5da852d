#pragma once

#include <string_view>

#include "kernel/log.h"

namespace kestrov_ide_engine::core {

// The core client's own lines ("starting core: …", "core exited unexpectedly: …").
inline constexpr std::string_view CORE_LOG_TARGET = "kestrov_ide_engine::core";

}  // namespace kestrov_ide_engine::core
