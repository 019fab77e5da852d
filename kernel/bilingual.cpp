#include "kernel/bilingual.h"

namespace kestrov_kernel {

std::atomic<bool> UI_ENGLISH{false};

}  // namespace kestrov_kernel
