#include "engine/rpc/rpc_engine_error.h"

namespace kestrov_ide_engine::rpc {

engine::EngineError rpc_error_into_engine_error(RpcError error) {
  if (auto* closed = std::get_if<RpcError::Closed>(&error.value)) {
    return engine::EngineError::message(std::move(closed->reason));
  }
  if (auto* remote = std::get_if<RpcError::Remote>(&error.value)) {
    return engine::EngineError::core(std::move(remote->message));
  }
  return engine::EngineError::message(error.text());
}

}  // namespace kestrov_ide_engine::rpc
