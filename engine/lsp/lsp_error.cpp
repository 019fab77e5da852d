#include "engine/lsp/lsp_error.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::lsp {

std::string LspError::text() const {
  if (const auto* message = std::get_if<Message>(&value)) return message->text;
  if (std::holds_alternative<Stopped>(value)) return "the language server stopped";
  return fmt::format("unexpected answer from the language server: {}",
                     std::get<UnexpectedAnswer>(value).what);
}

}  // namespace kestrov_ide_engine::lsp
