#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "widgets/text/input_state.h"

namespace widgets {

enum class DiagnosticSeverity : std::uint8_t { Error, Warning, Information, Hint };

// A mark on a range of the text, as rows and columns of characters.
struct EditorDiagnostic {
  TextPosition start;
  TextPosition end;
  DiagnosticSeverity severity = DiagnosticSeverity::Error;
  std::string message;
  std::optional<std::string> source;
  friend bool operator==(const EditorDiagnostic&, const EditorDiagnostic&) = default;
};

}  // namespace widgets
