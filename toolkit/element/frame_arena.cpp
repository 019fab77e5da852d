#include "toolkit/element/frame_arena.h"

#include <cstring>
#include <stdexcept>

namespace toolkit {

namespace {
thread_local FrameArena* current_arena = nullptr;
}

FrameArena::FrameArena(std::size_t initial_bytes)
    : first_block_(initial_bytes), resource_(first_block_.data(), first_block_.size()) {}

FrameArena::~FrameArena() {
  reset();
}

void FrameArena::reset() {
  for (auto it = destructors_.rbegin(); it != destructors_.rend(); ++it) it->destroy(it->object);
  destructors_.clear();
  resource_.release();
}

std::string_view FrameArena::copy(std::string_view text) {
  if (text.empty()) return {};
  auto* memory = static_cast<char*>(resource_.allocate(text.size(), 1));
  std::memcpy(memory, text.data(), text.size());
  return {memory, text.size()};
}

FrameArena* FrameArena::current() {
  return current_arena;
}

FrameArena::Scope::Scope(FrameArena& arena) : previous_(current_arena) {
  current_arena = &arena;
}

FrameArena::Scope::~Scope() {
  current_arena = previous_;
}

FrameArena& frame_arena() {
  if (!current_arena) {
    throw std::logic_error("elements can only be built while a window draws a frame");
  }
  return *current_arena;
}

}  // namespace toolkit
