#include "engine/api/engine.h"

namespace kestrov_ide_engine::api {

namespace {

template <class T>
Engine::Result<T> not_available(std::string_view operation) {
  co_return std::unexpected(EngineError::not_available(operation));
}

}  // namespace

Engine::Result<void> Engine::steer_turn(std::string, std::string,
                                        std::vector<records::TurnInputItem>) {
  return not_available<void>("steer");
}

void Engine::set_thread_mode(std::string_view, records::SessionMode) {}

Engine::Result<void> Engine::write_context_window(std::optional<std::int64_t>) {
  co_return std::expected<void, EngineError>();
}

Engine::Result<protocol::RewindResult> Engine::rewind_files(std::string, std::string, bool, bool) {
  return not_available<protocol::RewindResult>("rewind");
}

Engine::Result<protocol::UnrewindResult> Engine::unrewind_files(std::string, std::string) {
  return not_available<protocol::UnrewindResult>("rewind");
}

Engine::Result<records::LoadedThread> Engine::rewind_conversation(std::string, std::string,
                                                                  records::ThreadOptions) {
  return not_available<records::LoadedThread>("rewind");
}

Engine::Result<records::LoadedThread> Engine::fork_thread(std::string, records::ThreadOptions) {
  return not_available<records::LoadedThread>("fork");
}

Engine::Result<void> Engine::archive_thread(std::string, bool) {
  return not_available<void>("archive");
}

Engine::Result<void> Engine::delete_thread(std::string) {
  return not_available<void>("delete");
}

Engine::Result<void> Engine::compact_thread(std::string) {
  return not_available<void>("compact");
}

Engine::Result<void> Engine::start_review(std::string, std::optional<std::string>) {
  return not_available<void>("review");
}

Engine::Result<void> Engine::apply_live_settings(LiveSettings) {
  return not_available<void>("live settings");
}

}  // namespace kestrov_ide_engine::api
