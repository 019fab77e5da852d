#include "engine/api/rpc_engine_error.h"

namespace kestrov_ide_engine::api {

EngineError rpc_error_into_engine_error(rpc::RpcError error) {
  if (auto* closed = std::get_if<rpc::RpcError::Closed>(&error.value)) {
    return EngineError::message(std::move(closed->reason));
  }
  if (auto* remote = std::get_if<rpc::RpcError::Remote>(&error.value)) {
    return EngineError::core(std::move(remote->message));
  }
  return EngineError::message(error.text());
}

}  // namespace kestrov_ide_engine::api
