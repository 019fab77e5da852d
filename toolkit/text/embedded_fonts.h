#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace toolkit {

// A font file built into the program.
struct EmbeddedFont {
  std::string_view file_name;
  std::span<const std::byte> data;
};

// Inter and Geist Mono, regular, medium, semi-bold and bold.
std::span<const EmbeddedFont> embedded_fonts();

}  // namespace toolkit
