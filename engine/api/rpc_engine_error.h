#pragma once

#include "engine/api/engine_error.h"
#include "engine/rpc/rpc_error.h"

namespace kestrov_ide_engine::api {

// What an engine operation shows for a failed request: the close reason alone for a closed
// connection, the error's text for a time-out or an unreadable answer (Message), and the
// core's own message alone for its error answer (Core).
EngineError rpc_error_into_engine_error(rpc::RpcError error);

}  // namespace kestrov_ide_engine::api
