#include "engine/chat_ai/chat_client.h"

#include <exception>
#include <utility>

#include "engine/cloud/http_client.h"

namespace kestrov_ide_engine::chat_ai {
namespace {

// Events queue up to this many per receiver before the slowest one starts to miss some.
constexpr std::size_t EVENT_CAPACITY = 1024;

}  // namespace

kestrov_kernel::Result<std::shared_ptr<ChatClient>, api::EngineError> ChatClient::create(
    ChatClientConfig config, std::string keyring_user, boost::asio::any_io_executor executor) {
  std::unique_ptr<cloud::HttpClient> http;
  try {
    cloud::HttpClientOptions options;
    options.user_agent = "kestrov-ide/" + config.version;
    http = std::make_unique<cloud::HttpClient>(std::move(options));
  } catch (const std::exception& error) {
    return std::unexpected(
        api::EngineError::message(std::string("could not start the HTTP client: ") + error.what()));
  }
  return std::make_shared<ChatClient>(std::move(config), std::move(keyring_user),
                                      std::move(executor), std::move(http));
}

ChatClient::ChatClient(ChatClientConfig config, std::string keyring_user,
                       boost::asio::any_io_executor executor,
                       std::unique_ptr<cloud::HttpClient> http)
    : config_(std::move(config)),
      keyring_user_(std::move(keyring_user)),
      executor_(std::move(executor)),
      http_(std::move(http)),
      events_(EVENT_CAPACITY) {}

ChatClient::~ChatClient() = default;

}  // namespace kestrov_ide_engine::chat_ai
