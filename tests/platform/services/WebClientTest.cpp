/*
 * Runs the web client against servers on this machine: LocalHttpServer for plain HTTP and an
 * openssl child process for TLS, plus a client left offline with no server at all. GetText and
 * GetImage return a request at once, and its outcome is delivered while the world steps, so the
 * tests step frames until IsDone. Loops that wait on the network carry a deadline, so a stuck
 * request fails a check instead of hanging. Failures arrive as a WebResult with an error text, and
 * the fixtures switch offline off before they fetch.
 */
#include "platform/services/WebClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LocalHttpServer.h"
#include "TestWorld.h"
#include "platform/render/Texture.h"

// POSIX leaves it to the program to declare this; it hands the test's own environment to the
// spawned processes.
extern char** environ;

namespace eng {
namespace {

using namespace std::chrono_literals;

// One blue pixel at (0, 0) on a red picture makes a flipped or mirrored decode visible. The string
// is built from an iterator range, so zero bytes in the PNG are kept.
std::string PngBytes(int w, int h) {
  Texture t(w, h, Color(1.0f, 0.0f, 0.0f, 1.0f));
  t.SetPixel(0, 0, Color(0.0f, 0.0f, 1.0f, 1.0f));
  const std::vector<uint8_t> png = EncodePng(t);
  return std::string(png.begin(), png.end());
}

// Waits on a download the way the game does: by stepping frames. Bounded in real time.
class WebTest : public ::testing::Test {
 protected:
  // The limits are small so that the routes below fall on both sides of them: 64 KiB against
  // bodies of 200 KiB, a side of 64 against a picture 100 wide, and a two-second timeout against a
  // five-second delay.
  void SetUp() override {
    web().settings.baseUrl = server.Url("");
    web().settings.offline = false;
    web().settings.timeoutSeconds = 2.0f;
    web().settings.maxBytes = 64 * 1024;
    web().settings.maxImageSide = 64;
    server.Add("/selfpromo/selfpromo.txt", {200, "text/plain", "first;line\nsecond;line\n"});
    server.Add("/icon.png", {200, "image/png", PngBytes(8, 4)});
    server.Add("/huge.png", {200, "image/png", PngBytes(100, 2)});
    server.Add("/text.png", {200, "image/png", "this is not a picture"});
    server.Add("/slow", {200, "text/plain", "late", 5000});
    server.Add("/big", {200, "text/plain", std::string(200 * 1024, 'x')});
    // With no Content-Length the client cannot refuse in advance and has to notice the excess
    // while receiving.
    server.Add("/bigstream", {200, "text/plain", std::string(200 * 1024, 'y'), 0, false});
    server.Add("/error", {500, "text/plain", "server broke"});
  }

  WebClient& web() { return tw.world.Service<WebClient>(); }

  // The default limit of six seconds lies well above the two-second timeout, so a request has time
  // to end by itself. The ASSERT returns only from this helper; the calling test carries on after
  // a failure.
  void Await(const std::shared_ptr<WebRequest>& r, std::chrono::milliseconds limit = 6000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!r->IsDone() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(2ms);
      tw.Step();
    }
    ASSERT_TRUE(r->IsDone()) << "request still running: " << r->Url();
  }

  // Declared before tw, so the world and its client are destroyed first, while the server is still
  // running.
  test::LocalHttpServer server;
  test::TestWorld tw;
};

TEST_F(WebTest, DownloadsTextFromARelativeAddressOnTheMainThread) {
  std::thread::id deliveredOn;
  auto r = web().GetText("/selfpromo/selfpromo.txt");
  // Attaching the callback after the request has started works because completion waits for a
  // step, and none has run yet.
  r->completed = [&](WebRequest&) { deliveredOn = std::this_thread::get_id(); };
  EXPECT_FALSE(r->IsDone());
  EXPECT_EQ(r->Url(), server.Url("/selfpromo/selfpromo.txt"));
  Await(r);
  EXPECT_EQ(r->Result(), WebResult::Success) << r->Error();
  EXPECT_EQ(r->ResponseCode(), 200);
  EXPECT_EQ(r->Text(), "first;line\nsecond;line\n");
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(web().InFlight(), 0);
}

TEST_F(WebTest, DownloadsAndDecodesAPicture) {
  auto r = web().GetImage(server.Url("/icon.png"));
  Await(r);
  ASSERT_EQ(r->Result(), WebResult::Success) << r->Error();
  ASSERT_NE(r->Image(), nullptr);
  EXPECT_EQ(r->Image()->Width(), 8);
  EXPECT_EQ(r->Image()->Height(), 4);
  // Two opposite corners are checked: (0, 0) must be the blue pixel and (7, 3), the last one of an
  // 8 by 4 picture, must be red.
  const Color corner = r->Image()->GetPixel(0, 0);
  EXPECT_FLOAT_EQ(corner.b, 1.0f);
  EXPECT_FLOAT_EQ(r->Image()->GetPixel(7, 3).r, 1.0f);
}

TEST_F(WebTest, FailuresAreReportedAsValues) {
  struct Case {
    const char* path;
    bool image;
    WebResult result;
    long status;
    const char* fragment;
  };
  // A refused body keeps status 200, since the transfer itself was answered, while the timeout has
  // status 0 because no answer came. "imed out" leaves off its first letter to match either case.
  // The /error row must stay second, as its request is read again by index after the loop.
  const Case cases[] = {
      {"/missing", false, WebResult::ProtocolError, 404, "HTTP 404"},
      {"/error", false, WebResult::ProtocolError, 500, "HTTP 500"},
      {"/big", false, WebResult::DataProcessingError, 200, "larger than"},
      {"/bigstream", false, WebResult::DataProcessingError, 200, "larger than"},
      {"/huge.png", true, WebResult::DataProcessingError, 200, "picture size 100x2"},
      {"/text.png", true, WebResult::DataProcessingError, 200, "not a picture"},
      {"/slow", false, WebResult::ConnectionError, 0, "imed out"},
  };
  // All at once: they run side by side on the worker, so the slow one costs its timeout once.
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(c.image ? web().GetImage(c.path) : web().GetText(c.path));
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    Await(requests[i]);
    EXPECT_EQ(requests[i]->Result(), cases[i].result) << ToString(requests[i]->Result());
    EXPECT_EQ(requests[i]->ResponseCode(), cases[i].status);
    EXPECT_NE(requests[i]->Error().find(cases[i].fragment), std::string::npos) << requests[i]->Error();
    EXPECT_EQ(requests[i]->Image(), nullptr);
  }
  // A non-2xx answer keeps its body for whoever wants to show it.
  EXPECT_EQ(requests[1]->Text(), "server broke");
  EXPECT_TRUE(tw.log.Contains("Web: ProtocolError"));
}

TEST_F(WebTest, OnlyHttpAndHttpsAreFetched) {
  // A local file would be readable without any server, so the empty body matters as much as the
  // failed result.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    auto r = web().GetText(url);
    Await(r);
    EXPECT_EQ(r->Result(), WebResult::ConnectionError);
    EXPECT_TRUE(r->Bytes().empty());
  }
}

TEST_F(WebTest, AbortEndsARequestAtTheNextFrame) {
  // The route answers after five seconds and the timeout strikes after two, so an end within 1.5
  // seconds can only come from the abort.
  auto r = web().GetText("/slow");
  tw.Step();
  r->Abort();
  const auto started = std::chrono::steady_clock::now();
  Await(r);
  EXPECT_EQ(r->Result(), WebResult::Aborted);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
}

// A routine waits on a download with co_await and reads it on the main thread.
class Fetcher : public Component {
 public:
  std::string got;
  // Stays at -1 until the routine has resumed; the test loop uses that as its signal to stop.
  int resumedFrame = -1;
  // The address is taken by value so that the coroutine owns a copy that outlives the suspension;
  // a reference to the caller's temporary string would dangle.
  Routine Fetch(std::string url) {
    auto request = GetWorld().Service<WebClient>().GetText(url);
    // The cast selects the base type to await, while request itself lives on in the coroutine and
    // can be read after the resume.
    co_await std::static_pointer_cast<AsyncOperation>(request);
    got = request->Succeeded() ? request->Text() : "error";
    resumedFrame = static_cast<int>(GetWorld().GetTime().frameCount);
  }
};

TEST_F(WebTest, RoutineResumesWhenTheDownloadIsDone) {
  Fetcher& f = tw.Create("Fetcher").AddComponent<Fetcher>();
  f.StartRoutine(f.Fetch("/selfpromo/selfpromo.txt"));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // If the deadline passes first, got is still empty and the check below fails.
  while (f.resumedFrame < 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
    tw.Step();
  }
  EXPECT_EQ(f.got, "first;line\nsecond;line\n");
}

// HTTPS against an openssl s_server with a self-signed certificate on loopback.
class TlsTest : public ::testing::Test {
 protected:
  // The order matters: the certificate must exist before the server reads it, and the port must
  // accept connections before a test fetches. A failed ASSERT here skips the test body.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tt_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    cert = (dir / "cert.pem").string();
    key = (dir / "key.pem").string();
    // The certificate names the IP address the client will connect to, so that trust is the only
    // thing in question. With -nodes the key has no passphrase, and the server can start
    // unattended.
    ASSERT_EQ(Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-days", "1", "-keyout", key, "-out", cert},
                  true),
              0);
    port = FreePort();
    server = Spawn({"openssl", "s_server", "-quiet", "-www", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
                    cert, "-key", key});
    ASSERT_GT(server, 0);
    ASSERT_TRUE(WaitForPort(port, 5s));
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when server may still be -1. Passing -1 to kill
    // would signal every process the user may signal, hence the check.
    if (server > 0) {
      ::kill(server, SIGTERM);
      ::waitpid(server, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
  }

  // The pointers in argv refer to the strings in args, which must live until the spawn call
  // returns. With quiet set, the child's output and error streams go to /dev/null. A program that
  // cannot be started yields -1.
  static pid_t Spawn(const std::vector<std::string>& args, bool quiet = true) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (quiet) {
      posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
  }
  // Waits for the child to end. It returns -1 if the child could not be started or was ended by a
  // signal, so 0 means a normal, successful exit.
  static int Run(const std::vector<std::string>& args, bool quiet) {
    const pid_t pid = Spawn(args, quiet);
    if (pid <= 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Binding to port 0 makes the system choose a number. The socket is closed again before
  // returning so that the child can bind that port itself.
  static int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }
  // A completed connect proves that the server is listening. Each attempt uses a new socket,
  // because a socket's state is unspecified after a failed connect.
  static bool WaitForPort(int p, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<uint16_t>(p));
      const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      ::close(s);
      if (ok) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  // Reads the settings afresh on every call, so a test can change them between two fetches. At the
  // deadline the request is returned unfinished, which is why callers assert IsDone first.
  std::shared_ptr<WebRequest> Fetch() {
    WebClient& web = tw.world.Service<WebClient>();
    web.settings.offline = false;  // the server is on this machine
    auto r = web.GetText("https://127.0.0.1:" + std::to_string(port) + "/");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!r->IsDone() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(2ms);
      tw.Step();
    }
    return r;
  }

  std::filesystem::path dir;
  std::string cert, key;
  int port = 0;
  pid_t server = -1;
  test::TestWorld tw;
};

TEST_F(TlsTest, SelfSignedCertificateIsRefusedUnlessTrustedExplicitly) {
  auto refused = Fetch();
  ASSERT_TRUE(refused->IsDone());
  EXPECT_EQ(refused->Result(), WebResult::ConnectionError);
  EXPECT_NE(refused->Error().find("certificate"), std::string::npos) << refused->Error();
  // Nothing the server sent may be handed over when its certificate was not accepted.
  EXPECT_TRUE(refused->Bytes().empty());

  // The same server passes once its certificate is a trust anchor: the refusal above was the
  // verification, not a broken server.
  tw.world.Service<WebClient>().settings.caFile = cert;
  auto trusted = Fetch();
  ASSERT_TRUE(trusted->IsDone());
  EXPECT_EQ(trusted->Result(), WebResult::Success) << trusted->Error();
  EXPECT_EQ(trusted->ResponseCode(), 200);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A world's web client starts offline: nothing leaves the machine until a runner (the window)
// or a test that names its own server switches it on.
TEST(WebClientOffline, RequestsOfAnOfflineClientFailAtTheNextFrameWithoutTheNetwork) {
  test::TestWorld tw;
  WebClient& web = tw.world.Service<WebClient>();
  ASSERT_TRUE(web.settings.offline);
  std::shared_ptr<WebRequest> r = web.GetText("/selfpromo/selfpromo.txt");
  EXPECT_FALSE(r->IsDone()) << "delivered at the next frame, like any answer";
  // One step without any sleep has to be enough, as there is no network to wait for.
  tw.Step();
  ASSERT_TRUE(r->IsDone());
  EXPECT_EQ(r->Result(), WebResult::ConnectionError);
  EXPECT_NE(r->Error().find("offline"), std::string::npos) << r->Error();
  EXPECT_EQ(web.InFlight(), 0);
  EXPECT_TRUE(tw.log.Contains("offline"));
}

}  // namespace
}  // namespace eng
