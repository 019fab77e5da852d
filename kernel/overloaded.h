#pragma once

namespace kestrov_kernel {

// One visitor made of several lambdas, for std::visit over a variant:
//
//   std::visit(kestrov_kernel::overloaded{
//                  [](const Accept&) { return "accept"; },
//                  [](const Decline&) { return "decline"; },
//              },
//              decision);
template <class... F>
struct overloaded : F... {
  using F::operator()...;
};

}  // namespace kestrov_kernel
