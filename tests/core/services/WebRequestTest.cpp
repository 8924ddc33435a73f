// Web requests as routines see them, over the in-memory backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/object/Reflection.h"
#include "core/services/FakeWebBackend.h"
#include "core/services/WebRequest.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

constexpr const char* kLookup = "https://ip.test/getIp";

// Awaits requests in three ways: a local one, a temporary, and one owned by the caller. The fields
// record what the routine saw, for the test to read afterwards.
class Fetcher : public Behaviour {
  ZF_COMPONENT(Fetcher, Behaviour)
 public:
  std::optional<WebResult> got;
  int resumed = 0;
  bool waited = false;  // the await suspended

  Routine Fetch(std::string url) {
    // The request lives in the coroutine's frame, so destroying the routine abandons the request
    // too.
    WebRequest request = engine().web().get(url);
    const auto frame = world().clock().frameCount();
    co_await request;
    // A wait that really suspended comes back in a later frame; an await that went straight
    // through still sees the same frame number.
    waited = world().clock().frameCount() != frame;
    ++resumed;
    got = request.result();
  }
  Routine FetchTemporary(std::string url) {
    // Awaiting a temporary hands the request back, so the result can still be read after the full
    // expression ends.
    WebRequest request = co_await engine().web().get(url);
    ++resumed;
    got = request.result();
  }
  // The request and the count live outside the routine, so both outlive its object.
  Routine Await(WebRequest* request, int* resumes) {
    co_await *request;
    ++*resumes;
  }
};

class WebRequestTest : public test::TestWorld {
 protected:
  FakeWebBackend& web = headless.web;
  SceneObject& holder = world.createObject("AreaAdMgr");
  Fetcher& fetcher = holder.addComponent<Fetcher>();
};

TEST_F(WebRequestTest, RoutineResumesOnceWithTheAnswer) {
  web.answer(kLookup, R"({"code":0,"data":{"city":"南京市"}})");
  fetcher.startRoutine(fetcher.Fetch(kLookup));
  // The answer is already set, but it is not delivered inside startRoutine.
  EXPECT_EQ(fetcher.resumed, 0);

  frames(3);
  ASSERT_EQ(fetcher.resumed, 1);
  EXPECT_TRUE(fetcher.waited);
  EXPECT_EQ(fetcher.got->error, "");
  EXPECT_EQ(fetcher.got->responseCode, 200);
  EXPECT_EQ(fetcher.got->text, R"({"code":0,"data":{"city":"南京市"}})");
  EXPECT_EQ(web.requested(), std::vector<std::string>{kLookup});
}

TEST_F(WebRequestTest, RoutineGetsTheErrorOfAFailedRequest) {
  struct Case {
    const char* name;
    void (*arrange)(FakeWebBackend&);
    int responseCode;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"error status keeps its body", [](FakeWebBackend& w) { w.answer(kLookup, "gone", 404); },
       404, "gone", "HTTP 404"},
      {"redirect is an error", [](FakeWebBackend& w) { w.answer(kLookup, "", 302); }, 302, "",
       "HTTP 302 (redirects are not followed)"},
      {"no answer at all", [](FakeWebBackend& w) { w.fail(kLookup, "Connection refused"); }, 0, "",
       "Connection refused"},
      {"unknown address", [](FakeWebBackend&) {}, 0, "", "no answer set for https://ip.test/getIp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own backend, so no answer set for one can leak into the next.
    FakeWebBackend fresh;
    engine.setWeb(fresh);
    c.arrange(fresh);
    fetcher.got.reset();
    fetcher.startRoutine(fetcher.FetchTemporary(kLookup));
    frames(3);
    // Put back before the assertion, which may return early, and before fresh goes out of scope,
    // so the engine is not left with a dead backend.
    engine.setWeb(web);
    ASSERT_TRUE(fetcher.got);
    EXPECT_EQ(fetcher.got->responseCode, c.responseCode);
    EXPECT_EQ(fetcher.got->text, c.text);
    EXPECT_EQ(fetcher.got->error, c.error);
  }
}

TEST_F(WebRequestTest, RoutineOfADestroyedObjectIsNeverResumed) {
  web.answer(kLookup, "北京市");
  // Held requests stay pending, which leaves time to destroy the object while both routines wait.
  web.hold(true);
  int resumes = 0;

  // Its own request is abandoned with the routine.
  fetcher.startRoutine(fetcher.Fetch(kLookup));
  // This one outlives the routine and finishes afterwards.
  WebRequest outside = engine.web().get(kLookup);
  fetcher.startRoutine(fetcher.Await(&outside, &resumes));
  frame();
  ASSERT_EQ(web.pendingCount(), 2u);

  world.destroy(holder);
  frame();
  EXPECT_EQ(web.pendingCount(), 1u);  // the routine's own request was cancelled

  web.hold(false);
  frames(3);
  EXPECT_TRUE(outside.isDone());
  EXPECT_EQ(outside.text(), "北京市");
  // The request finished, but its waiter was gone: completion must not resume a destroyed routine.
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(WebRequestTest, EveryRoutineAwaitingOneRequestResumesUnlessStopped) {
  web.answer(kLookup, "ok");
  web.hold(true);
  WebRequest shared = engine.web().get(kLookup);
  int resumes = 0;
  // The first of three waiters is the one stopped, so 3 - 1 = 2 resumes are expected once the
  // answer is released.
  const RoutineId stopped = fetcher.startRoutine(fetcher.Await(&shared, &resumes));
  fetcher.startRoutine(fetcher.Await(&shared, &resumes));
  fetcher.startRoutine(fetcher.Await(&shared, &resumes));
  fetcher.stopRoutine(stopped);  // must not unhook the two that still wait

  web.hold(false);
  frames(3);
  EXPECT_EQ(resumes, 2);
}

TEST_F(WebRequestTest, WithoutABackendARequestFailsAtOnceAndAwaitingItDoesNotWait) {
  // With no backend the request is finished with an error from the start, so the await does not
  // suspend and the whole routine runs within startRoutine.
  engine.remove(web);
  fetcher.startRoutine(fetcher.Fetch(kLookup));
  // Ran to its end inside startRoutine.
  ASSERT_EQ(fetcher.resumed, 1);
  EXPECT_FALSE(fetcher.waited);
  EXPECT_EQ(fetcher.got->error, "no web backend");
}

TEST(WebRequest, EmptyAndMovedFromRequestsAreDoneWithAnError) {
  FakeWebBackend web;
  WebRequest a = WebRequest::get(kLookup, web);
  EXPECT_FALSE(a.isDone());
  // An empty error alone does not mean success; isDone() has to be checked first.
  EXPECT_EQ(a.error(), "");  // not an answer yet

  WebRequest b = std::move(a);
  EXPECT_TRUE(a.isDone());  // NOLINT(bugprone-use-after-move): moved-from is defined
  EXPECT_EQ(a.error(), "no request");
  EXPECT_EQ(web.pendingCount(), 1u);  // moving did not abandon it

  // Assigning over a pending request abandons it, so the backend's count falls from 1 to 0.
  b = WebRequest();
  EXPECT_EQ(web.pendingCount(), 0u);  // replacing it did
}

}  // namespace
}  // namespace zf
