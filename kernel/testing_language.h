#pragma once

#include "kernel/bilingual.h"

namespace kestrov_kernel {

// Sets the UI language for a test and puts the one before back at the end.
class ScopedUiLanguage {
 public:
  explicit ScopedUiLanguage(bool english) : before_(UI_ENGLISH.exchange(english)) {}
  ~ScopedUiLanguage() { UI_ENGLISH = before_; }
  ScopedUiLanguage(const ScopedUiLanguage&) = delete;
  ScopedUiLanguage& operator=(const ScopedUiLanguage&) = delete;

 private:
  bool before_;
};

}  // namespace kestrov_kernel
