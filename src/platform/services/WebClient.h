#pragma once
// Web downloads of text and pictures. Requests run on one worker thread (libcurl); their
// completion is picked up on the main thread at the start of the next frame (OnBeginFrame),
// where the request's `completed` listener runs and routines waiting on it (co_await request)
// resume after Update. Nothing here blocks the main thread.
//
// Only http and https are fetched (redirects too). HTTPS certificates and host names are always
// verified: there is no switch to turn that off, only an extra trust file (caFile). A status
// outside 200..299 is an error (ProtocolError; the body is still kept), as is a response over
// maxBytes or a picture whose size lies outside 1..maxImageSide (DataProcessingError).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace eng {

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, DNS, TLS verification, timeout
  ProtocolError,        // an answer with a status outside 200..299
  DataProcessingError,  // an answer that cannot be used: too large, not a picture, too big a picture
  Aborted,
};
const char* ToString(WebResult result);

struct WebSettings {
  // While set, no request leaves the machine: each completes as a ConnectionError ("offline")
  // at the next frame, as an unreachable server would. On by default, so tests and headless
  // runs never depend on (or reach) the network; the window runner, and a run given a server
  // of its own, switch it off.
  bool offline = true;
  // Base of relative addresses ("/selfpromo/selfpromo.txt"): the maker's web server.
  std::string baseUrl = "https://www.tabletop-drive.example";
  float connectTimeoutSeconds = 10.0f;
  // Whole request, connection included.
  float timeoutSeconds = 30.0f;
  size_t maxBytes = 8u * 1024u * 1024u;
  int maxImageSide = 4096;
  int maxRedirects = 5;
  // Extra trusted certificates (PEM file); empty = the system's trust store only.
  std::string caFile;
  std::string userAgent = "TabletopDrive/1.0";
};

class WebRequest : public AsyncOperation {
 public:
  enum class Kind { Text, Image };

  bool IsDone() const override { return result_ != WebResult::InProgress; }
  WebResult Result() const { return result_; }
  bool Succeeded() const { return result_ == WebResult::Success; }
  // The HTTP status (0 without an answer).
  long ResponseCode() const { return responseCode_; }
  // Empty on success; otherwise what went wrong, for the log.
  const std::string& Error() const { return error_; }
  const std::string& Url() const { return url_; }
  Kind GetKind() const { return kind_; }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }
  // The decoded picture of a successful image request, else null.
  const std::shared_ptr<Texture>& Image() const { return image_; }

  // Cancels the request (main thread); it completes as Aborted at the next frame.
  void Abort();

  // Runs once on the main thread when the request is done (any result).
  std::function<void(WebRequest&)> completed;

 private:
  friend class WebClient;
  struct Transfer;
  std::shared_ptr<Transfer> transfer_;
  Kind kind_ = Kind::Text;
  std::string url_;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::vector<uint8_t> bytes_;
  std::shared_ptr<Texture> image_;
};

class WebClient : public WorldService {
 public:
  explicit WebClient(World& world);
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Read when a request starts: changes apply to later requests.
  WebSettings settings;

  // maxBytes above 0 lowers settings.maxBytes for this one request (small text files).
  std::shared_ptr<WebRequest> GetText(const std::string& url, size_t maxBytes = 0);
  std::shared_ptr<WebRequest> GetImage(const std::string& url);

  // An absolute address for url: absolute ones stay, others are joined to settings.baseUrl.
  std::string Resolve(const std::string& url) const;
  // Requests started and not yet delivered.
  int InFlight() const { return static_cast<int>(inFlight_.size()); }

  // Blocks until every request in flight has finished on the worker (they are delivered at
  // the next frame as usual), at most maxSeconds; false when some are still running. For the
  // headless runner, whose frames must not depend on how fast the network answers.
  bool WaitForTransfers(float maxSeconds);

  void OnBeginFrame() override;

 private:
  std::shared_ptr<WebRequest> Start(const std::string& url, WebRequest::Kind kind, size_t maxBytes);
  void Deliver();

  struct Worker;
  std::unique_ptr<Worker> worker_;
  std::vector<std::shared_ptr<WebRequest>> inFlight_;
};

}  // namespace eng
