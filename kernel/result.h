#pragma once

#include <expected>
#include <utility>

namespace kestrov_kernel {

// What an operation that can fail returns: its value, or an error value with a text a
// user can act on. It is a std::expected that cannot be dropped by accident: a call
// whose result is ignored does not compile under -Werror (-Wunused-result). Where
// ignoring a failure is meant, say so: `(void)store.flush();  // best effort at quit`.
template <class T, class E>
class [[nodiscard]] Result : public std::expected<T, E> {
 public:
  using std::expected<T, E>::expected;
  Result() = default;
  // From the monadic operations (and_then, transform, ...), which give a std::expected.
  Result(std::expected<T, E> other) : std::expected<T, E>(std::move(other)) {}
};

}  // namespace kestrov_kernel
