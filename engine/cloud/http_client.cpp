#include "engine/cloud/http_client.h"

#include "kernel/async/oneshot.h"
#include "kernel/log.h"

#include <curl/curl.h>
#include <pthread.h>

#include <array>
#include <map>
#include <mutex>
#include <thread>

namespace kestrov_ide_engine::cloud {

namespace {

constexpr std::string_view LOG = "kestrov_ide_engine::cloud";

using Reply = std::expected<HttpResponse, HttpError>;

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool is_secret_header(std::string_view name) {
  auto equals = [name](std::string_view other) {
    if (name.size() != other.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      char c = name[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != other[i]) return false;
    }
    return true;
  };
  return equals("authorization") || equals("proxy-authorization") || equals("cookie");
}

// The headers as the traffic log shows them: credentials replaced by "•••".
std::string headers_for_log(const HttpHeaders& headers) {
  std::string out;
  for (const auto& [name, value] : headers) {
    if (!out.empty()) out += ", ";
    out += name + ": " + (is_secret_header(name) ? std::string("•••") : value);
  }
  return out;
}

std::string url_part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

std::optional<ProxyDestination> destination_of(const std::string& text) {
  std::unique_ptr<CURLU, UrlCleanup> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  ProxyDestination destination;
  destination.scheme = url_part(url.get(), CURLUPART_SCHEME);
  std::string host = url_part(url.get(), CURLUPART_HOST);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  if (!host.empty()) destination.host = host;
  std::string port = url_part(url.get(), CURLUPART_PORT);
  if (!port.empty()) destination.port = static_cast<std::uint16_t>(std::stoul(port));
  return destination;
}

struct Transfer {
  std::unique_ptr<CURL, EasyCleanup> easy;
  std::unique_ptr<curl_slist, ListCleanup> headers;
  std::string request_body;
  std::string response_body;
  std::size_t max_body_bytes = 0;
  bool too_large = false;
  std::array<char, CURL_ERROR_SIZE> error{};
  std::string method;
  std::string url;
  std::string host;
  kestrov_kernel::OneshotSender<Reply> reply;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  if (transfer.response_body.size() + bytes > transfer.max_body_bytes) {
    transfer.too_large = true;
    return 0;  // makes libcurl end the transfer with a write error
  }
  transfer.response_body.append(data, bytes);
  return bytes;
}

HttpError error_of(const Transfer& transfer, CURLcode code) {
  std::string detail = transfer.error[0] ? std::string(transfer.error.data())
                                         : std::string(curl_easy_strerror(code));
  if (transfer.too_large) {
    return {HttpError::Kind::TooLarge, fmt::format("the answer from {} is larger than {} bytes",
                                                   transfer.host, transfer.max_body_bytes)};
  }
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return {HttpError::Kind::TimedOut, fmt::format("no answer from {} in time", transfer.host)};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return {HttpError::Kind::Connect,
              fmt::format("could not connect to {}: {}", transfer.host, detail)};
    default:
      return {HttpError::Kind::Transport, fmt::format("{}: {}", transfer.host, detail)};
  }
}

template <class T>
void set(CURL* easy, CURLoption option, T value) {
  curl_easy_setopt(easy, option, value);
}

}  // namespace

struct HttpClient::Worker {
  explicit Worker(HttpClientOptions options) : options(std::move(options)) {
    init_curl_once();
    multi = curl_multi_init();
    if (!multi) throw std::runtime_error("libcurl could not create a transfer set");
    thread = std::thread([this] { run(); });
    // Named so that it shows in a thread listing beside the I/O runtime's threads.
    ::pthread_setname_np(thread.native_handle(), "kestrov-http");
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  std::expected<std::unique_ptr<Transfer>, HttpError> prepare(HttpRequest request) const;
  void submit(std::unique_ptr<Transfer> transfer);
  void run();
  void finish(Transfer& transfer, CURLcode code);

  const HttpClientOptions options;
  CURLM* multi = nullptr;
  std::mutex mutex;
  // Under mutex.
  std::vector<std::unique_ptr<Transfer>> incoming;
  bool stopping = false;
  // Worker thread only.
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  std::thread thread;
};

std::expected<std::unique_ptr<Transfer>, HttpError> HttpClient::Worker::prepare(
    HttpRequest request) const {
  auto destination = destination_of(request.url);
  if (!destination) {
    return std::unexpected(HttpError{HttpError::Kind::Transport,
                                     fmt::format("not a usable address: {}", request.url)});
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->easy.reset(curl_easy_init());
  if (!transfer->easy) {
    return std::unexpected(HttpError{HttpError::Kind::Transport, "libcurl could not start"});
  }
  transfer->method = request.method;
  transfer->url = request.url;
  transfer->host = destination->host.value_or(request.url);
  transfer->max_body_bytes = options.max_body_bytes;

  curl_slist* list = nullptr;
  for (const auto& [name, value] : request.headers) {
    if ((name + value).find_first_of("\r\n") != std::string::npos) {
      return std::unexpected(HttpError{HttpError::Kind::Transport,
                                       fmt::format("the header {} holds a line break", name)});
    }
    list = curl_slist_append(list, (name + ": " + value).c_str());
  }
  list = curl_slist_append(list, "Expect:");  // no "100-continue" round trip for bodies
  transfer->headers.reset(list);

  CURL* easy = transfer->easy.get();
  auto limit = request.time_limit.value_or(options.request_time_limit);
  set(easy, CURLOPT_URL, transfer->url.c_str());
  set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  set(easy, CURLOPT_NOSIGNAL, 1L);
  set(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_time_limit.count()));
  set(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  set(easy, CURLOPT_USERAGENT, options.user_agent.c_str());
  set(easy, CURLOPT_HTTPHEADER, transfer->headers.get());
  set(easy, CURLOPT_ACCEPT_ENCODING, "");
  set(easy, CURLOPT_ERRORBUFFER, transfer->error.data());
  set(easy, CURLOPT_WRITEFUNCTION, &on_body);
  set(easy, CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
  // A POST without a body still says so (an empty body with its length).
  bool sends_body = request.body || request.method == "POST";
  if (sends_body) {
    transfer->request_body = std::move(request.body).value_or("");
    set(easy, CURLOPT_POSTFIELDS, transfer->request_body.c_str());
    set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->request_body.size()));
  }
  if (request.method != (sends_body ? "POST" : "GET")) {
    set(easy, CURLOPT_CUSTOMREQUEST, transfer->method.c_str());
  }

  // The choice is ours alone: an empty proxy keeps libcurl from reading the environment, an
  // empty exemption list keeps it from exempting hosts the choice did not exempt.
  std::string proxy;
  ProxyChoice choice = options.choose_proxy(*destination);
  if (auto* chosen = std::get_if<ProxyUrl>(&choice)) {
    proxy = chosen->text();
  }
  set(easy, CURLOPT_PROXY, proxy.c_str());  // libcurl copies the text
  set(easy, CURLOPT_NOPROXY, "");

  kestrov_kernel::log::debug(
      LOG, "→ {} {}{} [{}]", transfer->method, transfer->url,
      proxy.empty() ? std::string() : " via " + net::proxy_url_for_display(proxy),
      headers_for_log(request.headers));
  return transfer;
}

void HttpClient::Worker::submit(std::unique_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(mutex);
    if (stopping) return;  // dropping the transfer closes its waiter
    incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(multi);
}

void HttpClient::Worker::finish(Transfer& transfer, CURLcode code) {
  if (code != CURLE_OK) {
    HttpError error = error_of(transfer, code);
    kestrov_kernel::log::debug(LOG, "✗ {} {}: {}", transfer.method, transfer.url, error.text);
    transfer.reply.send(std::unexpected(std::move(error)));
    return;
  }
  long status = 0;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  kestrov_kernel::log::debug(LOG, "← {} {} {} ({} bytes)", status, transfer.method, transfer.url,
                             transfer.response_body.size());
  transfer.reply.send(HttpResponse{status, std::move(transfer.response_body)});
}

void HttpClient::Worker::run() {
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> fresh;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      fresh.swap(incoming);
    }
    for (auto& transfer : fresh) {
      CURL* easy = transfer->easy.get();
      if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        transfer->reply.send(
            std::unexpected(HttpError{HttpError::Kind::Transport, "libcurl refused the transfer"}));
        continue;
      }
      active.emplace(easy, std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = active.find(message->easy_handle);
      if (found == active.end()) continue;
      CURLcode code = message->data.result;
      curl_multi_remove_handle(multi, found->first);
      finish(*found->second, code);
      active.erase(found);
    }

    std::erase_if(active, [this](auto& entry) {
      if (!entry.second->reply.is_closed()) return false;
      kestrov_kernel::log::debug(LOG, "abandoned {} {}", entry.second->method, entry.second->url);
      curl_multi_remove_handle(multi, entry.first);
      return true;
    });

    // Transfers in flight: wake often enough to notice abandoned ones; idle: wait for a wake-up.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? 60'000 : 100, nullptr);
  }
  for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
  active.clear();
}

HttpClient::HttpClient(HttpClientOptions options)
    : worker_(std::make_unique<Worker>(std::move(options))) {}

HttpClient::~HttpClient() = default;

boost::asio::awaitable<std::expected<HttpResponse, HttpError>> HttpClient::send(
    HttpRequest request) {
  auto transfer = worker_->prepare(std::move(request));
  if (!transfer) co_return std::unexpected(std::move(transfer.error()));
  auto [sender, receiver] = kestrov_kernel::make_oneshot<Reply>();
  (*transfer)->reply = std::move(sender);
  worker_->submit(std::move(*transfer));
  auto reply = co_await receiver.wait();
  if (!reply) {
    co_return std::unexpected(
        HttpError{HttpError::Kind::ShutDown, "the HTTP client was shut down"});
  }
  co_return std::move(*reply);
}

HttpRequest json_post(std::string url, HttpHeaders headers, std::string body) {
  headers.emplace_back("content-type", "application/json");
  return HttpRequest{"POST", std::move(url), std::move(headers), std::move(body), std::nullopt};
}

}  // namespace kestrov_ide_engine::cloud
