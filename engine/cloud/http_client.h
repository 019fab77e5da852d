#pragma once

#include "engine/cloud/proxy_selection.h"

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The HTTP client of the cloud queries: HTTPS (verified TLS) or plain HTTP, a proxy chosen per
// request, a time limit per request, and a traffic log that never shows credentials.
namespace kestrov_ide_engine::cloud {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  // Sent in this order.
  HttpHeaders headers;
  std::optional<std::string> body;
  // The whole exchange; the client's limit when none.
  std::optional<std::chrono::milliseconds> time_limit;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

struct HttpError {
  enum class Kind {
    Connect,    // the server or the proxy could not be reached
    TimedOut,   // no complete answer within the time limit
    Transport,  // any other failure of the exchange (TLS, a broken answer, a bad URL)
    TooLarge,   // the answer exceeded the client's body limit
    ShutDown,   // the client was destroyed before the answer came
  };
  Kind kind = Kind::Transport;
  std::string text;
};

struct HttpClientOptions {
  std::chrono::milliseconds connect_time_limit{6000};
  std::chrono::milliseconds request_time_limit{12000};
  std::string user_agent;
  // Called for every request with its destination.
  std::function<ProxyChoice(const ProxyDestination&)> choose_proxy = select_proxy;
  // Answers longer than this fail with too_large instead of growing without bound.
  std::size_t max_body_bytes = 32 * 1024 * 1024;
};

// Transfers run on one worker thread of the client ("kestrov-http"), which drives all of them at
// once through libcurl's multi interface and completes each with a one-shot value. The caller's
// coroutine only waits for that value, so no thread of the I/O runtime (or the UI thread) ever
// blocks on the network, and a request may be awaited from any executor. A transfer whose waiter
// went away (its task was cancelled) is abandoned within a fraction of a second.
class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  boost::asio::awaitable<std::expected<HttpResponse, HttpError>> send(HttpRequest request);

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

// A request whose body is the JSON text `body`, with "content-type: application/json" after
// the given headers.
HttpRequest json_post(std::string url, HttpHeaders headers, std::string body);

}  // namespace kestrov_ide_engine::cloud
