#include "engine/api/engine_event.h"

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
  return std::visit(
      [](const auto& event) -> std::optional<std::string_view> {
        using E = std::decay_t<decltype(event)>;
        if constexpr (std::is_same_v<E, CoreStatus> || std::is_same_v<E, SignInStatus> ||
                      std::is_same_v<E, SignInUrl> || std::is_same_v<E, RemoteControlStatus>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<E, ThreadStarted>) {
          return event.thread.id;
        } else if constexpr (std::is_same_v<E, ApprovalRequested>) {
          return event.request.thread_id;
        } else if constexpr (std::is_same_v<E, Notice> || std::is_same_v<E, CoreRequest>) {
          if (!event.thread_id) return std::nullopt;
          return *event.thread_id;
        } else {
          return event.thread_id;
        }
      },
      value);
}

}  // namespace kestrov_ide_engine::api
