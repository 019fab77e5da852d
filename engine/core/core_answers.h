#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/engine_error.h"
#include "engine/api/rpc_engine_error.h"
#include "engine/rpc/rpc_error.h"
#include "kernel/json_text.h"

// Readers of the core's answers. A missing required member fails with "missing field `{}`".
namespace kestrov_ide_engine::core {

// The request's bad-answer error: "{method}: unexpected answer: {reader's text}".
inline api::EngineError bad_answer_error(std::string_view method, std::string text) {
  return api::rpc_error_into_engine_error(
      rpc::RpcError::bad_answer(std::string(method), std::move(text)));
}

// The member `key` of the answer object to `method`; a failure is the request's bad-answer
// error.
std::expected<kestrov_kernel::Json, api::EngineError> required_member(
    std::string_view method, const kestrov_kernel::Json& answer, const char* key);
// A copy without the white space (as Unicode defines it) at both ends.
std::string trimmed_text(std::string_view text);

// An answer read as the record T; a failure is the request's bad-answer error.
template <class T>
std::expected<T, api::EngineError> decode_answer(std::string_view method,
                                                 kestrov_kernel::Json answer) {
  auto read = T::deserialize(std::move(answer));
  if (!read) return std::unexpected(bad_answer_error(method, std::move(read.error().text)));
  return std::move(*read);
}

// The success of a request that gives no value (a braced `{}` cannot be co_returned).
inline std::expected<void, api::EngineError> ok() {
  return {};
}

}  // namespace kestrov_ide_engine::core
