#include "engine/api/engine_error.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::api {
namespace {

TEST(EngineError, MethodNotFoundIsToldByTheFailedRequestsText) {
  struct Case {
    EngineError error;
    bool not_found;
  };
  const Case cases[] = {
      {EngineError::core("Method Not Found: config/read"), true},
      {EngineError::message("config/read: unexpected answer: unknown variant `x`"), true},
      {EngineError::core("request failed with code -32601"), true},
      {EngineError::core("config/read is not scripted"), true},
      {EngineError::core("unknown method config/read"), false},
      {EngineError::approval_gone(), false},
      {EngineError::not_available("method not found"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.text());
    EXPECT_EQ(is_method_not_found(c.error), c.not_found);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::api
