#pragma once

#include "engine/core/core_message_mapping.h"

namespace kestrov_ide_engine::core {

// The mapping the program uses: the core's notifications and approval requests as engine
// events, and decisions written in the form each kind of request expects.
CoreMessageMapping standard_core_message_mapping();

}  // namespace kestrov_ide_engine::core
