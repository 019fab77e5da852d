#include "engine/api/rpc_engine_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide_engine::api {
namespace {

using kestrov_kernel::Json;

TEST(RpcEngineError, TextsAndWhatAnEngineShows) {
  struct Case {
    rpc::RpcError error;
    std::string text;
    EngineError engine_error;
  };
  const std::vector<Case> cases = {
      {rpc::RpcError::closed("the core's output ended"),
       "the connection to the core closed: the core's output ended",
       EngineError::message("the core's output ended")},
      {rpc::RpcError::timeout("turn/start", 120000), "turn/start: no answer within 120000 ms",
       EngineError::message("turn/start: no answer within 120000 ms")},
      {rpc::RpcError::bad_answer("thread/read", "missing field `thread`"),
       "thread/read: unexpected answer: missing field `thread`",
       EngineError::message("thread/read: unexpected answer: missing field `thread`")},
      {rpc::RpcError{
           rpc::RpcError::Remote{"thread/fork", -32601, "no such thread", Json("detail")}},
       "thread/fork: no such thread", EngineError::core("no such thread")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.text(), c.text);
    EXPECT_EQ(rpc_error_into_engine_error(c.error), c.engine_error) << c.text;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::api
