#pragma once

#include <boost/asio/any_io_executor.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/api/engine_error.h"
#include "engine/api/engine_event.h"
#include "kernel/async/broadcast.h"
#include "kernel/result.h"

namespace kestrov_ide_engine::cloud {
class HttpClient;
}

// The client of the Chat AI cloud service. So far it is the record start-up builds: where the
// service is, who calls it, its HTTP client and its event channel; the requests come later.
namespace kestrov_ide_engine::chat_ai {

struct ChatClientConfig {
  // The API's base address, without a trailing slash when it is the default; paths under
  // "/api/v1/" are appended to it.
  std::string api_base;
  // The product site's base address.
  std::string site_base;
  // "en" or "vi".
  std::string language;
  std::string device_name;
  std::string version;
  // Where the client keeps its own files; none without a data folder.
  std::optional<std::filesystem::path> chat_dir;

  bool operator==(const ChatClientConfig&) const = default;
};

class ChatClient {
 public:
  // Builds the client for the account whose tokens the keyring keeps under `keyring_user`; its
  // background work runs on `executor`.
  static kestrov_kernel::Result<std::shared_ptr<ChatClient>, api::EngineError> create(
      ChatClientConfig config, std::string keyring_user, boost::asio::any_io_executor executor);

  ChatClient(ChatClientConfig config, std::string keyring_user,
             boost::asio::any_io_executor executor, std::unique_ptr<cloud::HttpClient> http);
  ~ChatClient();
  ChatClient(const ChatClient&) = delete;
  ChatClient& operator=(const ChatClient&) = delete;

  const ChatClientConfig& config() const { return config_; }
  const std::string& keyring_user() const { return keyring_user_; }
  boost::asio::any_io_executor executor() const { return executor_; }
  cloud::HttpClient& http() { return *http_; }
  kestrov_kernel::BroadcastReceiver<api::EngineEvent> subscribe() const {
    return events_.subscribe();
  }

 private:
  ChatClientConfig config_;
  std::string keyring_user_;
  boost::asio::any_io_executor executor_;
  std::unique_ptr<cloud::HttpClient> http_;
  kestrov_kernel::Broadcast<api::EngineEvent> events_;
};

}  // namespace kestrov_ide_engine::chat_ai
