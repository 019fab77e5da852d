#include "engine/lsp/lsp_error.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::lsp {
namespace {

TEST(LspErrorTest, EachVariantShowsItsText) {
  EXPECT_EQ(LspError::message("no such file").text(), "no such file");
  EXPECT_EQ(LspError::message("").text(), "");
  EXPECT_EQ(LspError::stopped().text(), "the language server stopped");
  EXPECT_EQ(LspError::unexpected_answer("missing result").text(),
            "unexpected answer from the language server: missing result");
}

}  // namespace
}  // namespace kestrov_ide_engine::lsp
