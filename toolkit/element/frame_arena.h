#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace toolkit {

// The memory of one frame's elements: objects are placed one after another and all
// released together when the next frame starts. The memory of the first block is kept
// from frame to frame.
class FrameArena {
 public:
  explicit FrameArena(std::size_t initial_bytes = 256 * 1024);
  ~FrameArena();
  FrameArena(const FrameArena&) = delete;
  FrameArena& operator=(const FrameArena&) = delete;

  template <class T, class... Args>
  T& make(Args&&... args) {
    void* memory = resource_.allocate(sizeof(T), alignof(T));
    T* object = std::construct_at(static_cast<T*>(memory), std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>) {
      destructors_.push_back({object, [](void* p) { std::destroy_at(static_cast<T*>(p)); }});
    }
    return *object;
  }
  std::pmr::memory_resource* resource() { return &resource_; }
  // A copy of `text` that lives as long as the frame.
  std::string_view copy(std::string_view text);

  // Destroys every object of the frame.
  void reset();

  // The arena of the frame being built on this thread; elements are made in it.
  static FrameArena* current();
  class Scope {
   public:
    explicit Scope(FrameArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameArena* previous_;
  };

 private:
  struct Destructor {
    void* object;
    void (*destroy)(void*);
  };
  std::vector<std::byte> first_block_;
  std::pmr::monotonic_buffer_resource resource_;
  std::vector<Destructor> destructors_;
};

// The arena of the frame being built; elements are only made while a window draws.
FrameArena& frame_arena();

}  // namespace toolkit
