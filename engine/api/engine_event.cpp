#include "engine/api/engine_event.h"

#include "kernel/overloaded.h"

namespace kestrov_ide_engine::api {

std::optional<std::string_view> EngineEvent::thread_id() const {
  using ThreadId = std::optional<std::string_view>;
  return std::visit(kestrov_kernel::overloaded{
                        [](const CoreStatus&) -> ThreadId { return std::nullopt; },
                        [](const SignInStatus&) -> ThreadId { return std::nullopt; },
                        [](const SignInUrl&) -> ThreadId { return std::nullopt; },
                        [](const RemoteControlStatus&) -> ThreadId { return std::nullopt; },
                        [](const ThreadStarted& e) -> ThreadId { return e.thread.id; },
                        [](const ApprovalRequested& e) -> ThreadId { return e.request.thread_id; },
                        [](const Notice& e) -> ThreadId { return e.thread_id; },
                        [](const CoreRequest& e) -> ThreadId { return e.thread_id; },
                        // Every other event names its thread in `thread_id`.
                        [](const auto& e) -> ThreadId { return e.thread_id; },
                    },
                    value);
}

}  // namespace kestrov_ide_engine::api
