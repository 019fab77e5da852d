#pragma once

#include "kernel/bilingual.h"

// Sets the UI language for one test scope and restores the earlier one after it.
namespace kestrov_ide::workspace::testing {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(bool english) : saved_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~ScopedLanguage() { kestrov_kernel::UI_ENGLISH.store(saved_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  bool saved_;
};

}  // namespace kestrov_ide::workspace::testing
