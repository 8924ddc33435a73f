// The curl backend against a local server on 127.0.0.1 that the tests start and stop. Plain http
// goes through only because these tests turn on the test-only setting.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/object/Reflection.h"
#include "core/services/WebRequest.h"
#include "platform/curl/CurlWebBackend.h"
#include "support/TestWorld.h"
#include "support/net/TestCertificate.h"
#include "support/net/TestServer.h"

namespace zf {
namespace {

using web_test::RefusingPort;
using web_test::TestCertificate;
using web_test::TestServer;

const std::string kText = "hello from the test server";

CurlSettings localSettings() {
  CurlSettings settings;
  settings.plainHttpToLoopbackForTests = true;
  return settings;
}

// Polls until the request is done. The bound only stops a hang; no test relies on timing.
void pumpUntilDone(CurlWebBackend& backend, const WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
    backend.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A fatal assertion returns only from this helper, so fetch still goes on to read the result
  // after a time-out, with the failure already recorded.
  ASSERT_TRUE(request.isDone()) << "request still running: " << request.url();
}

// Runs one request to its end on a backend of its own, so settings such as a short time-out never
// carry over to another call. The request is declared after the backend and is therefore destroyed
// before it; the result is returned by value and outlives both.
WebResult fetch(const std::string& url, const CurlSettings& settings = localSettings()) {
  CurlWebBackend backend(settings);
  WebRequest request = WebRequest::get(url, backend);
  pumpUntilDone(backend, request);
  return request.result();
}

class CurlWebBackendTest : public ::testing::Test {
 protected:
  // One server is shared by the whole suite: started before its first test and stopped after its
  // last.
  static void SetUpTestSuite() { server = std::make_unique<TestServer>(); }
  static void TearDownTestSuite() { server.reset(); }
  static inline std::unique_ptr<TestServer> server;
};

TEST_F(CurlWebBackendTest, GetReturnsTheAnswerText) {
  const WebResult r = fetch(server->url("/text"));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.responseCode, 200);
  EXPECT_EQ(r.text, kText);
}

TEST_F(CurlWebBackendTest, FailuresComeBackAsErrors) {
  RefusingPort refusing;
  struct Case {
    const char* name;
    std::string url;
    // An empty function leaves the local settings as they are; it is tested before the call
    // because calling an empty std::function throws.
    std::function<void(CurlSettings&)> adjust;
    int responseCode;
    const char* errorPart;
    const char* text;
  };
  // The response code and the error are independent: a 404 keeps its code and its body next to the
  // error, an over-size answer keeps 200 but loses its text, and a request that gets no answer
  // reports 0.
  const Case cases[] = {
      {"refused connection",
       "http://127.0.0.1:" + std::to_string(refusing.port()) + "/text",
       {},
       0,
       "Failed to connect",
       ""},
      {"not found", server->url("/missing"), {}, 404, "HTTP 404", "not here"},
      {"redirect not followed", server->url("/redirect"), {}, 302, "HTTP 302", ""},
      {"over-size answer with a length",
       server->url("/bytes/65537"),
       {},
       200,
       "larger than 65536 bytes",
       ""},
      {"over-size answer in chunks",
       server->url("/chunked/65537"),
       {},
       200,
       "larger than 65536 bytes",
       ""},
      {"total time-out", server->url("/slow"), [](CurlSettings& s) { s.totalTimeoutMs = 300; }, 0,
       "timed out", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurlSettings settings = localSettings();
    if (c.adjust) c.adjust(settings);
    const WebResult r = fetch(c.url, settings);
    EXPECT_EQ(r.responseCode, c.responseCode);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    EXPECT_EQ(r.text, c.text);
  }
}

// The cap is inclusive: 65536 bytes pass here, while 65537 fail in the test above. A chunked
// answer announces no total length, so its size shows only as the body arrives. An empty body is a
// success with empty text, not an error.
TEST_F(CurlWebBackendTest, AnswersUpToTheCapAreAccepted) {
  struct Case {
    const char* path;
    std::size_t bytes;
  };
  for (const Case& c :
       {Case{"/bytes/65536", 65536}, Case{"/chunked/65536", 65536}, Case{"/bytes/0", 0}}) {
    SCOPED_TRACE(c.path);
    const WebResult r = fetch(server->url(c.path));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.text, std::string(c.bytes, 'x'));
  }
}

TEST_F(CurlWebBackendTest, PlainHttpIsRefusedBeforeAnythingIsSent) {
  CurlWebBackend backend;  // the game's settings
  WebRequest request = WebRequest::get(server->url("/text"), backend);
  // There has been no poll yet, so the refusal has to happen inside get itself.
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "only https addresses are allowed");
  EXPECT_EQ(backend.activeCount(), 0u);
}

TEST_F(CurlWebBackendTest, DroppedRequestIsAbandoned) {
  CurlWebBackend backend(localSettings());
  {
    WebRequest request = WebRequest::get(server->url("/slow"), backend);
    for (int i = 0; i < 20; ++i)
      backend.poll();
    EXPECT_EQ(backend.activeCount(), 1u);
  }
  // Leaving the scope destroyed the request, and the count must drop at once, without a poll in
  // between. The poll after it checks that nothing of the dropped transfer is left to trip over.
  EXPECT_EQ(backend.activeCount(), 0u);
  backend.poll();
}

TEST_F(CurlWebBackendTest, ShuttingDownFinishesRunningRequestsWithAnError) {
  auto backend = std::make_unique<CurlWebBackend>(localSettings());
  WebRequest request = WebRequest::get(server->url("/slow"), *backend);
  backend->poll();
  // The request outlives its backend here, so its outcome must stay readable, and its destructor
  // must work, once the backend is gone.
  backend.reset();
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "the web backend shut down");
}

TEST(CurlWebBackendTls, CertificateMustBeTrustedAndNameTheHost) {
  struct Case {
    const char* name;
    const char* subjectAltName;
    bool trustIt;
    bool succeeds;
  };
  // Each failing row breaks one condition only: the first has the right name without trust, the
  // last has trust with the wrong name.
  const Case cases[] = {
      {"self-signed, not trusted", "IP:127.0.0.1", false, false},
      {"trusted, names the host", "IP:127.0.0.1", true, true},
      {"trusted, names another host", "DNS:other.invalid", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestCertificate certificate(c.subjectAltName);
    TestServer server(certificate.certFile(), certificate.keyFile());
    CurlSettings settings;  // https needs no test setting
    // The certificate is self-signed, so it serves as its own authority.
    if (c.trustIt) settings.caFile = certificate.certFile();
    const WebResult r = fetch(server.url("/text"), settings);
    EXPECT_EQ(r.error.empty(), c.succeeds) << r.error;
    EXPECT_EQ(r.text, c.succeeds ? kText : "");
    // A rejected certificate ends the connection during the handshake, before any HTTP status
    // exists, hence 0.
    EXPECT_EQ(r.responseCode, c.succeeds ? 200 : 0);
  }
}

// --- through the frame, as the game uses it

class Lookup : public Behaviour {
  ZF_COMPONENT(Lookup, Behaviour)
 public:
  std::optional<WebResult> got;
  // The address is taken by value because the coroutine keeps its own copy across the suspension;
  // a reference to the caller's temporary would dangle. The request also lives in the coroutine's
  // frame, which keeps it from being abandoned while waiting.
  Routine Fetch(std::string url) {
    WebRequest request = engine().web().get(url);
    co_await request;
    got = request.result();
  }
};

class CurlFrameTest : public test::TestWorld {
 protected:
  CurlFrameTest() { engine.setWeb(backend); }
  // The backend is a member and dies before the base class, so it is taken out of the engine
  // first.
  ~CurlFrameTest() override { engine.remove(backend); }
  CurlWebBackend backend{localSettings()};
  TestServer server;
};

TEST_F(CurlFrameTest, RoutineResumesWithTheTextOncePolledByTheFrame) {
  auto& lookup = world.createObject("AreaAdMgr").addComponent<Lookup>();
  lookup.startRoutine(lookup.Fetch(server.url("/text")));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Nothing here polls the backend directly: frame() has to do it and resume the routine.
  while (!lookup.got && std::chrono::steady_clock::now() < deadline) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(lookup.got);
  EXPECT_EQ(lookup.got->error, "");
  EXPECT_EQ(lookup.got->text, kText);
}

}  // namespace
}  // namespace zf
