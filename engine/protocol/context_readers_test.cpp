#include "engine/protocol/context_readers.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

TEST(ContextReaders, FullContextDetails) {
  struct Case {
    const char* details;
    ContextFullInfo info;
  };
  const Case cases[] = {
      {R"({"error": {"reason": "history", "earlier_messages": 40, "kept_messages": 8,
                     "kept_from": "  msg-12 ", "context_window": 200000}})",
       {200000, "history", "msg-12", 40, 8}},
      {R"({"error": {"reason": "History", "context_window": 0, "kept_messages": -3,
                     "earlier_messages": 1.5, "kept_from": "  "}})",
       {}},
      {R"({"error": {"kept_from": 7, "context_window": "100"}})", {}},
      {R"({"reason": "history"})", {}},
      {R"(not json)", {}},
      {R"([1, 2])", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.details);
    EXPECT_EQ(parse_context_info("CHAT_CONTEXT_FULL", c.details), c.info);
  }
  EXPECT_EQ(parse_context_info("CHAT_CONTEXT_FULL", std::nullopt), ContextFullInfo{});
}

TEST(ContextReaders, OtherErrorsCarryNoContextInfo) {
  const char* details = R"({"error": {"reason": "history"}})";
  EXPECT_EQ(parse_context_info(std::nullopt, details), std::nullopt);
  EXPECT_EQ(parse_context_info("chat_context_full", details), std::nullopt);
  EXPECT_EQ(parse_context_info("CHAT_CONTEXT_FULL ", details), std::nullopt);
}

TEST(ContextReaders, ConversationContext) {
  auto context = chat_context_of(Json::parse(
      R"({"id": "c", "context": {"mode": "compact", "summary": "s", "summarized": 12, "saved_tokens": 900}})"));
  EXPECT_EQ(context, (ChatContext{"compact", "s", 12, 900}));

  auto positional = chat_context_of(Json::parse(R"({"context": ["recent"]})"));
  EXPECT_EQ(positional, ChatContext{"recent"});

  for (const char* text : {R"({"id": "c"})", R"({"context": null})", R"({"context": {"mode": ""}})",
                           R"({"context": {"summary": "s"}})",
                           R"({"context": {"mode": "compact", "summarized": -1}})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(chat_context_of(Json::parse(text)), std::nullopt);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
