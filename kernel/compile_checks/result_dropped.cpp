// Must not compile: the result of a call that can fail is dropped.
#include "kernel/result.h"

namespace {

struct Failed {};

kestrov_kernel::Result<int, Failed> may_fail() {
  return 1;
}

}  // namespace

int main() {
  may_fail();
  (void)may_fail();  // a cast says the drop is meant, and compiles
}
