#include "engine/api/engine_event.h"

#include "kernel/overloaded.h"

namespace kestrov_ide_engine::api {

ApprovalPayload::ApprovalPayload(const ApprovalPayload& other) = default;
ApprovalPayload::ApprovalPayload(ApprovalPayload&& other) noexcept = default;
ApprovalPayload& ApprovalPayload::operator=(const ApprovalPayload& other) = default;
ApprovalPayload& ApprovalPayload::operator=(ApprovalPayload&& other) noexcept = default;
ApprovalPayload::~ApprovalPayload() = default;
bool ApprovalPayload::operator==(const ApprovalPayload& other) const = default;

EngineEvent::EngineEvent(const EngineEvent& other) = default;
EngineEvent::EngineEvent(EngineEvent&& other) noexcept = default;
EngineEvent& EngineEvent::operator=(const EngineEvent& other) = default;
EngineEvent& EngineEvent::operator=(EngineEvent&& other) noexcept = default;
EngineEvent::~EngineEvent() = default;
bool EngineEvent::operator==(const EngineEvent& other) const = default;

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
                        [](const GuardDenied& e) -> ThreadId { return e.denial.thread_id; },
                        // Every other event names its thread in `thread_id`.
                        [](const auto& e) -> ThreadId { return e.thread_id; },
                    },
                    value);
}

}  // namespace kestrov_ide_engine::api
