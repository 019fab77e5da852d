#include "engine/protocol/thread_responses.h"

#include "engine/protocol/record_reading.h"

namespace kestrov_ide_engine::protocol {

JsonStatus read_json(JsonIn in, TurnsPage& out) {
  return read_record(in, {"struct TurnsPage"}, {default_field("data", out.data)});
}

JsonStatus read_json(JsonIn in, ThreadStartResponse& out) {
  return read_record(in, {"struct ThreadStartResponse"},
                     {required_field("thread", out.thread), default_field("model", out.model)});
}

JsonStatus read_json(JsonIn in, ThreadResumeResponse& out) {
  return read_record(in, {"struct ThreadResumeResponse"},
                     {required_field("thread", out.thread), default_field("model", out.model),
                      optional_field("reasoningEffort", out.reasoning_effort),
                      optional_field("serviceTier", out.service_tier),
                      optional_field("initialTurnsPage", out.initial_turns_page)});
}

JsonStatus read_json(JsonIn in, ThreadReadResponse& out) {
  return read_record(in, {"struct ThreadReadResponse"}, {required_field("thread", out.thread)});
}

JsonStatus read_json(JsonIn in, ThreadListResponse& out) {
  return read_record(
      in, {"struct ThreadListResponse"},
      {default_field("data", out.data), optional_field("nextCursor", out.next_cursor)});
}

JsonStatus read_json(JsonIn in, TurnStartResponse& out) {
  return read_record(in, {"struct TurnStartResponse"}, {required_field("turn", out.turn)});
}

JsonRead<TurnsPage> TurnsPage::deserialize(Json value) {
  return read_json_value<TurnsPage>(std::move(value));
}
JsonRead<ThreadStartResponse> ThreadStartResponse::deserialize(Json value) {
  return read_json_value<ThreadStartResponse>(std::move(value));
}
JsonRead<ThreadResumeResponse> ThreadResumeResponse::deserialize(Json value) {
  return read_json_value<ThreadResumeResponse>(std::move(value));
}
JsonRead<ThreadReadResponse> ThreadReadResponse::deserialize(Json value) {
  return read_json_value<ThreadReadResponse>(std::move(value));
}
JsonRead<ThreadListResponse> ThreadListResponse::deserialize(Json value) {
  return read_json_value<ThreadListResponse>(std::move(value));
}
JsonRead<TurnStartResponse> TurnStartResponse::deserialize(Json value) {
  return read_json_value<TurnStartResponse>(std::move(value));
}

}  // namespace kestrov_ide_engine::protocol
