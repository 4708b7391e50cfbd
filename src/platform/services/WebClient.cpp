/*
 * Runs HTTP downloads on one worker thread and hands the outcomes back to the main thread. Start
 * makes a WebRequest for the caller and a Transfer for the worker, which travels through the
 * incoming queue, is driven by curl in Run, is judged in Complete and lands in the finished list.
 * Deliver then copies the outcome into the request and calls its listener. The two queues and the
 * stop flag are guarded by the worker's mutex; inFlight_ has no lock and belongs to the main
 * thread.
 */
#include "platform/services/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace eng {

// The switch has no default, so compilers can warn when a new value lacks a case; "?" answers a
// value outside the enum.
const char* ToString(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
    case WebResult::Aborted: return "Aborted";
  }
  return "?";
}

// What the worker thread fills in for one request. The main thread reads it only after the
// worker has handed it back through the finished list (under the worker's mutex).
struct WebRequest::Transfer {
  std::string url;
  WebRequest::Kind kind = WebRequest::Kind::Text;
  WebSettings settings;
  // Atomic because the main thread sets it while the worker reads it, with no lock held.
  std::atomic<bool> abort{false};
  // Results.
  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string error;
  std::vector<uint8_t> bytes;
  std::shared_ptr<Texture> image;
  bool tooLarge = false;
  // Filled by curl with a detailed message; while it stays empty, Complete uses curl's general
  // text for the code.
  char curlError[CURL_ERROR_SIZE] = {};
};

// Only raises a flag, which the worker sees at its next write or loop turn. After delivery
// transfer_ is null and the call does nothing.
void WebRequest::Abort() {
  if (transfer_) transfer_->abort = true;
}

struct WebClient::Worker {
  std::mutex mutex;
  std::deque<std::shared_ptr<WebRequest::Transfer>> incoming;
  std::vector<std::shared_ptr<WebRequest::Transfer>> finished;
  bool stop = false;
  CURLM* multi = nullptr;
  std::thread thread;

  Worker() {
    static std::once_flag global;
    // Global setup must happen once per process, even when several clients exist.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    // Started last, since Run uses multi at once.
    thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    // Cuts the worker's poll short so it sees stop. The join must precede the cleanup because Run
    // still uses multi until it returns.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void Submit(std::shared_ptr<WebRequest::Transfer> t) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      incoming.push_back(std::move(t));
    }
    // Wakes the poll in Run, so a new request need not wait for its timeout.
    curl_multi_wakeup(multi);
  }

  std::vector<std::shared_ptr<WebRequest::Transfer>> TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(finished, {});
  }

  // Called by curl for each piece of the body. Returning fewer bytes than offered makes curl end
  // the transfer with a write error; Complete checks abort and tooLarge first to name the real
  // cause.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebRequest::Transfer*>(user);
    const size_t n = size * count;
    if (t->abort) return 0;
    // The limit itself is allowed: with maxBytes 100 and 90 bytes held, 10 more are kept and 11
    // are refused.
    if (t->bytes.size() + n > t->settings.maxBytes) {
      t->tooLarge = true;
      return 0;
    }
    t->bytes.insert(t->bytes.end(), data, data + n);
    return n;
  }

  // The handle keeps raw pointers to t and its error buffer, so t must stay alive and in place
  // while the transfer runs; the active map in Run holds it.
  CURL* MakeEasy(WebRequest::Transfer& t) {
    CURL* e = curl_easy_init();
    if (e == nullptr) return nullptr;
    const WebSettings& s = t.settings;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(s.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, s.caFile.c_str());
    // Curl wants whole milliseconds: 10.0 seconds becomes 10000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeoutSeconds * 1000.0f));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeoutSeconds * 1000.0f));
    // Refuses early when the server announces a length over the limit; Write catches bodies whose
    // length was not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    // Keeps curl from using signals for timeouts, which is not safe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, s.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.curlError);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    return e;
  }

  // The order of the tests decides the result: an abort wins over everything, then the size limit,
  // then curl's own error, then the status. A 404 for a picture thus gives ProtocolError with
  // "HTTP 404" and is not decoded.
  void Complete(WebRequest::Transfer& t, CURL* e, CURLcode code) {
    // Aborted transfers pass a null handle, so their response code stays 0.
    if (e != nullptr) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t.responseCode);
    const std::string limit = "response larger than " + std::to_string(t.settings.maxBytes) + " bytes";
    if (t.abort) {
      t.result = WebResult::Aborted;
      t.error = "aborted";
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      t.result = WebResult::DataProcessingError;
      t.error = limit;
    } else if (code != CURLE_OK) {
      t.result = WebResult::ConnectionError;
      t.error = t.curlError[0] != '\0' ? std::string(t.curlError) : std::string(curl_easy_strerror(code));
    } else if (t.responseCode < 200 || t.responseCode > 299) {
      t.result = WebResult::ProtocolError;
      t.error = "HTTP " + std::to_string(t.responseCode);
    } else if (t.kind == WebRequest::Kind::Image) {
      // Decoded here, off the main thread; the size is checked from the header first.
      ImageDecodeResult img = DecodeImage(t.bytes.data(), t.bytes.size(), t.settings.maxImageSide, t.url);
      if (img) {
        t.image = std::move(img.texture);
        t.result = WebResult::Success;
      } else {
        t.result = WebResult::DataProcessingError;
        t.error = img.error;
      }
    } else {
      t.result = WebResult::Success;
    }
  }

  // A transfer that is over: from the worker, or at once when offline.
  void Finish(std::shared_ptr<WebRequest::Transfer> t) {
    // Results must be filled in before this call: once the lock is released the main thread may
    // take them.
    std::lock_guard<std::mutex> lock(mutex);
    finished.push_back(std::move(t));
  }

  // Each turn takes new requests, drops aborted ones, lets curl work, completes what is done, then
  // sleeps in the poll. The active map is local and so needs no lock.
  void Run() {
    std::unordered_map<CURL*, std::shared_ptr<WebRequest::Transfer>> active;
    for (;;) {
      std::deque<std::shared_ptr<WebRequest::Transfer>> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        // Swapping the whole queue keeps the lock short, and Submit is not held up while handles
        // are made.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) {
        CURL* e = MakeEasy(*t);
        if (e == nullptr || curl_multi_add_handle(multi, e) != CURLM_OK) {
          if (e != nullptr) curl_easy_cleanup(e);
          t->result = WebResult::ConnectionError;
          t->error = "cannot start the transfer";
          Finish(std::move(t));
          // A request that cannot start is still finished, so its caller gets an answer and
          // inFlight_ does not keep it.
          continue;
        }
        active.emplace(e, std::move(t));
      }
      // Aborted transfers leave at once rather than at their next write.
      for (auto it = active.begin(); it != active.end();) {
        if (it->second->abort) {
          curl_multi_remove_handle(multi, it->first);
          Complete(*it->second, nullptr, CURLE_ABORTED_BY_CALLBACK);
          curl_easy_cleanup(it->first);
          Finish(std::move(it->second));
          it = active.erase(it);
        } else {
          ++it;
        }
      }
      int running = 0;
      // Does whatever can be done without waiting and returns; running is not needed, as
      // completion is read from the messages below.
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        // Copied out before the handle is removed, because removal invalidates msg.
        const CURLcode code = msg->data.result;
        auto it = active.find(e);
        curl_multi_remove_handle(multi, e);
        if (it != active.end()) {
          Complete(*it->second, e, code);
          Finish(std::move(it->second));
          active.erase(it);
        }
        curl_easy_cleanup(e);
      }
      // Sleeps until there is network activity or a wakeup, at most 100 ms. That limit also bounds
      // the wait for an abort, which sends no wakeup.
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // On shutdown the remaining handles are detached before the destructor cleans up multi. These
    // transfers are not put in the finished list, so no listener is called.
    for (auto& [e, t] : active) {
      curl_multi_remove_handle(multi, e);
      curl_easy_cleanup(e);
      t->abort = true;
      Complete(*t, nullptr, CURLE_ABORTED_BY_CALLBACK);
    }
  }
};

WebClient::WebClient(World&) : worker_(std::make_unique<Worker>()) {}

WebClient::~WebClient() = default;

std::string WebClient::Resolve(const std::string& url) const {
  // Any "://" counts as absolute, whatever the scheme; curl's protocol list decides later what is
  // fetched.
  if (url.find("://") != std::string::npos) return url;
  std::string base = settings.baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Exactly one slash joins the parts: "base//" with "a.txt" and "base" with "/a.txt" both give
  // "base/a.txt".
  return base + (url.empty() || url.front() != '/' ? "/" : "") + url;
}

std::shared_ptr<WebRequest> WebClient::GetText(const std::string& url, size_t maxBytes) {
  return Start(url, WebRequest::Kind::Text, maxBytes);
}

std::shared_ptr<WebRequest> WebClient::GetImage(const std::string& url) {
  return Start(url, WebRequest::Kind::Image, 0);
}

std::shared_ptr<WebRequest> WebClient::Start(const std::string& url, WebRequest::Kind kind, size_t maxBytes) {
  auto request = std::make_shared<WebRequest>();
  request->kind_ = kind;
  request->url_ = Resolve(url);
  auto t = std::make_shared<WebRequest::Transfer>();
  t->url = request->url_;
  t->kind = kind;
  // A copy, so the worker never reads the public settings while the main thread changes them.
  t->settings = settings;
  // Can only lower the limit: with 8 MiB set, 4096 gives 4096, while 16 MiB or 0 leaves 8 MiB.
  if (maxBytes > 0 && maxBytes < t->settings.maxBytes) t->settings.maxBytes = maxBytes;
  request->transfer_ = t;
  // Keeps the request alive until delivery even if the caller drops its pointer.
  inFlight_.push_back(request);
  if (t->settings.offline) {
    t->result = WebResult::ConnectionError;
    t->error = "offline: this run does not use the network";
    // Skips curl but takes the usual way back, so the listener runs at delivery and not inside
    // this call.
    worker_->Finish(std::move(t));
  } else {
    worker_->Submit(std::move(t));
  }
  return request;
}

// Compares counts only: each finished transfer still has its request in inFlight_ until Deliver
// runs. With nothing in flight it returns true at once, and with maxSeconds 0 it checks once.
bool WebClient::WaitForTransfers(float maxSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxSeconds);
  for (;;) {
    size_t done = 0;
    {
      std::lock_guard<std::mutex> lock(worker_->mutex);
      done = worker_->finished.size();
    }
    if (done >= inFlight_.size()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void WebClient::OnBeginFrame() { Deliver(); }

void WebClient::Deliver() {
  std::vector<std::shared_ptr<WebRequest::Transfer>> done = worker_->TakeFinished();
  if (done.empty()) return;
  std::vector<std::shared_ptr<WebRequest>> ready;
  for (const auto& t : done) {
    // Matched by transfer pointer, since two requests may share the same address.
    auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                           [&](const std::shared_ptr<WebRequest>& r) { return r->transfer_ == t; });
    if (it == inFlight_.end()) continue;
    WebRequest& r = **it;
    r.result_ = t->result;
    r.responseCode_ = t->responseCode;
    // Moving is fine here: the worker let go of the transfer when it put it in the finished list.
    r.error_ = std::move(t->error);
    r.bytes_ = std::move(t->bytes);
    r.image_ = std::move(t->image);
    r.transfer_.reset();
    if (r.result_ != WebResult::Success)
      Log::Warning(std::string("Web: ") + ToString(r.result_) + " | " + r.url_ + " | " + r.error_);
    // The ready list now owns the request, which keeps it alive through its listener after it
    // leaves inFlight_.
    ready.push_back(std::move(*it));
    inFlight_.erase(it);
  }
  // Listeners run after the bookkeeping, so one may start a new request.
  for (const auto& r : ready)
    if (r->completed) r->completed(*r);
}

}  // namespace eng
