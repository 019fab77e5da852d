#include "app/workspace/sign_in/friendly_core_error.h"

#include <fmt/format.h>

#include "app/workspace/sign_in/sign_in_errors.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

using kestrov_kernel::tr;

constexpr std::string_view MODEL_METADATA_PHRASE = "Model metadata for '";

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The model the metadata error names: after the phrase, up to the next apostrophe (or a
// repeat of the phrase); the whole rest when no apostrophe follows.
std::string_view metadata_model_name(std::string_view text) {
  std::string_view rest =
      text.substr(text.find(MODEL_METADATA_PHRASE) + MODEL_METADATA_PHRASE.size());
  if (const auto again = rest.find(MODEL_METADATA_PHRASE); again != std::string_view::npos)
    rest = rest.substr(0, again);
  return rest.substr(0, rest.find('\''));
}

}  // namespace

std::string friendly_core_error(std::string_view text) {
  const std::string lower = kestrov_kernel::ascii_lower(text);
  if (contains(lower, "gateway oauth authentication failed"))
    return std::string(
        tr("Không xác thực được phiên đăng nhập KESTROV Gateway (token hết hạn hoặc lỗi Keychain). "
           "Hãy bấm «Đăng nhập KESTROV» để kết nối lại.",
           "KESTROV Gateway OAuth authentication failed (expired token or Keychain storage issue). "
           "Click Sign in to reconnect."));
  if (is_sign_in_error(text))
    return std::string(
        tr("Bạn chưa đăng nhập KESTROV. Hãy bấm «Đăng nhập KESTROV» rồi thử gửi lại.",
           "KESTROV sign-in is required. Click Sign in, then retry your request."));
  // The core words this one with a capital letter; its case is matched exactly.
  if (contains(text, MODEL_METADATA_PHRASE) && contains(text, "not found"))
    return fmt::format(
        fmt::runtime(
            tr("Chưa tải được thông số chi tiết của model '{}' (đang dùng cấu hình mặc định).",
               "Metadata for model '{}' is not loaded yet (using fallback defaults).")),
        metadata_model_name(text));
  if (contains(lower, "out of credits") || contains(lower, "insufficient balance") ||
      contains(lower, "insufficient_balance"))
    return std::string(tr("Ví KESTROV không đủ số dư. Hãy nạp thêm tiền (/topup) để tiếp tục.",
                          "Insufficient KESTROV wallet balance. Top up (/topup) to continue."));
  if (contains(lower, "no models are available"))
    return std::string(
        tr("Chưa tải được danh sách model. Hãy đăng nhập KESTROV hoặc kiểm tra kết nối mạng.",
           "Could not load the model list. Sign in to KESTROV or check your connection."));
  return std::string(text);
}

}  // namespace kestrov_ide::workspace::sign_in
