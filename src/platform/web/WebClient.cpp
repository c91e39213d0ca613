// Web requests over libcurl's multi interface: transfers advance and complete only inside Poll().
#include "platform/web/WebClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine {
namespace {

// A code not listed falls back on its class: 418 gives "Client Error" and 599 "Server Error".
// Complete() gets here only with a status of 400 or more.
std::string_view ReasonPhrase(long status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return status < 500 ? "Client Error" : "Server Error";
  }
}

// Whatever isn't listed reads as HTTP/1.1, including the 0 libcurl gives when it can't tell the
// version.
std::string_view HttpVersionName(long version) {
  switch (version) {
    case CURL_HTTP_VERSION_1_0: return "HTTP/1.0";
    case CURL_HTTP_VERSION_2_0: return "HTTP/2";
    case CURL_HTTP_VERSION_3: return "HTTP/3";
    default: return "HTTP/1.1";
  }
}

// libcurl's own texts for a failed status lack the status words, so the line is rebuilt from the code.
std::string StatusLine(CURL* easy, long status) {
  long version = 0;
  curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
  return fmt::format("{} {} {}", HttpVersionName(version), status, ReasonPhrase(status));
}

// Descriptions carry "resolve", "couldn't connect" or the status words so that callers can tell
// a missing network from a missing server from anything else.
std::string Describe(CURL* easy, CURLcode code, const char* detail) {
  // The transfer's error buffer stays empty when libcurl has nothing specific to add; the code's
  // general text then stands in.
  std::string what = *detail ? detail : curl_easy_strerror(code);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return fmt::format("couldn't resolve host ({})", what);
    case CURLE_COULDNT_CONNECT:
      return fmt::format("couldn't connect to server ({})", what);
    case CURLE_OPERATION_TIMEDOUT: {
      // Where the time ran out tells which of the three it was.
      char* ip = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &ip);
      // Stays 0 until the connection is made, so an address with a zero time means the name was
      // resolved but the server wasn't reached.
      curl_off_t connected = 0;
      curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
      if (!ip || !*ip) return fmt::format("couldn't resolve host in time ({})", what);
      if (connected == 0) return fmt::format("couldn't connect to server in time ({})", what);
      return fmt::format("timed out waiting for the reply ({})", what);
    }
    default:
      return what;
  }
}

// A client clears this on its way out only if it still points at that client, so an older one
// going away leaves a newer one in place.
WebClient* current = nullptr;

}  // namespace

// What libcurl points into while a request runs. It doesn't copy the form, the header list or the
// error buffer, so a Transfer must outlive its easy handle.
struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  std::string form;
  std::string body;
  bool tooLarge = false;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() { curl_slist_free_all(headers); }

  // libcurl calls this for each piece of the reply, and a return value other than the piece's size
  // ends the transfer. The check comes before the append, so the body never passes maxReplyBytes:
  // a reply of exactly 1,048,576 bytes is kept, one byte more aborts.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t bytes = size * count;
    if (t->body.size() + bytes > maxReplyBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
  }
};

WebClient::WebClient(std::chrono::milliseconds timeLimit) : timeLimit(timeLimit) {
  // A function-local static, so libcurl's global set-up runs once for the process however many
  // clients are made. If it fails, multi stays null and PostForm() returns failed requests.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  multi = initialised ? curl_multi_init() : nullptr;
  current = this;
}

WebClient* WebClient::Current() { return current; }

WebClient::~WebClient() {
  // Each handle leaves the multi handle and is freed while its Transfer still exists; the multi
  // handle itself goes last.
  for (auto& [easy, transfer] : transfers) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    transfer->request->Fail("request cancelled: the web client shut down");
  }
  transfers.clear();
  if (multi) curl_multi_cleanup(multi);
  if (current == this) current = nullptr;
}

// Escaping keeps an '&' or '=' inside a name or value from being read as a separator: the field "a
// b" with value "1&2" becomes a%20b=1%262.
std::string WebClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) const {
  std::string form;
  auto append = [&form](const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    form += escaped;
    curl_free(escaped);
  };
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    append(name);
    form += '=';
    append(value);
  }
  return form;
}

// The result is never null: a request that can't start comes back already failed, so callers need
// only watch IsDone(). Otherwise the transfer moves on in later Poll() calls.
std::shared_ptr<WebRequest> WebClient::PostForm(const std::string& url,
                                                const std::vector<std::pair<std::string, std::string>>& fields) {
  auto request = std::make_shared<WebRequest>();
  CURL* easy = multi ? curl_easy_init() : nullptr;
  if (!easy) {
    request->Fail("couldn't start a web request");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->form = EncodeForm(fields);
  // An empty "Expect:" stops libcurl from waiting for a 100-continue on larger forms.
  transfer->headers = curl_slist_append(nullptr, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Both the first address and redirects are held to these two schemes; libcurl may be built with
  // others, such as file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Counts the whole transfer, from name lookup through redirects to the last byte.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeLimit.count()));
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // libcurl keeps this pointer instead of copying the text, which is why the form is stored in the
  // Transfer and not in a local.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);

  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Fail("couldn't start a web request");
    return request;
  }
  // The easy handle is the key by which Complete() finds the transfer again. Moving the unique_ptr
  // leaves the Transfer at the same address, so the pointers given to libcurl above stay valid.
  transfers.emplace(easy, std::move(transfer));
  return request;
}

void WebClient::Poll() {
  if (transfers.empty()) return;
  int running = 0;
  // Does whatever can be done without blocking; Transfer::Write runs inside this call.
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    // The message dies with its handle, so take what is needed first.
    if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
  }
}

void WebClient::Wait(std::chrono::milliseconds limit) {
  if (transfers.empty()) return;
  int ready = 0;
  // Only waits for activity and moves no data itself, so a Poll() must follow for anything to
  // advance.
  curl_multi_poll(multi, nullptr, 0, static_cast<int>(limit.count()), &ready);
}

// Takes the transfer out of the map first, so it no longer counts as in flight when the request
// gets its outcome. The Transfer then lives until the end of this method, past the handle's
// clean-up.
void WebClient::Complete(void* easy, int result) {
  auto found = transfers.find(easy);
  if (found == transfers.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  transfers.erase(found);

  auto code = static_cast<CURLcode>(result);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Tested first, because the aborted write also gives an error code, whose text would hide the
  // real cause. A status of 400 or more needs its own test, since libcurl counts such a reply as a
  // successful transfer here.
  if (transfer->tooLarge)
    transfer->request->Fail(fmt::format("reply larger than {} bytes", maxReplyBytes));
  else if (code != CURLE_OK)
    transfer->request->Fail(Describe(easy, code, transfer->errorBuffer));
  else if (status >= 400)
    transfer->request->Fail(StatusLine(easy, status));
  else
    transfer->request->Succeed(std::move(transfer->body));

  // Only now, since Describe() and StatusLine() still read from the handle.
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
}

}  // namespace engine
