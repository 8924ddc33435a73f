// The gate's region lookup against a local HTTPS endpoint that trusts a certificate made here.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/AdsWorld.h"
#include "ads/LookupServer.h"
#include "platform/curl/CurlWebBackend.h"

namespace zf::test {
namespace {

// The suite shares one server process, while each test has its own world, gate and curl backend.
// The server exists before any fixture is built, which the initialiser of curl relies on.
class RegionLookupTest : public AdsWorld {
 protected:
  static void SetUpTestSuite() { server = std::make_unique<LookupServer>(); }
  static void TearDownTestSuite() { server.reset(); }
  static inline std::unique_ptr<LookupServer> server;

  RegionLookupTest() {
    engine.setWeb(curl);  // the real backend answers here
  }
  // Runs before curl is destroyed: the engine goes back to the fake backend, which the base
  // destructor then removes, and the world forgets curl.
  ~RegionLookupTest() override {
    engine.setWeb(web);
    world.removeSystem(&curl);
  }

  void useAddress(const std::string& address) {
    // Changes the project the engine already holds, so call it before the gate sends its request.
    project.settings.get()["ipLookupAddress"] = address;
  }

  // Frames until the gate's lookup has finished; the bound only stops a hang.
  void runLookup() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      frame();
      // Frames are simulated and take almost no real time; the sleep lets the network make
      // progress.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (curl.activeCount() > 0 && std::chrono::steady_clock::now() < deadline);
    frame();  // the routine resumes at the step after the request finished
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(curl.activeCount(), 0u) << "the lookup is still running";
  }

  AreaAdMgr& newGate() { return world.createObject("AreaAdMgr").addComponent<AreaAdMgr>(); }

  CurlWebBackend curl{server->trustingSettings()};
};

TEST_F(RegionLookupTest, AnAnswerNamingARestrictedPlaceSetsTheFlag) {
  struct Case {
    const char* name;
    const char* answer;
    bool flagBefore;
    bool flagAfter;
  };
  // The place may be a city or a province: 佛山 sets the flag through 广东省. The bare text 成都市 shows
  // that the answer needn't be JSON. The rows that start with true show that an answer without a
  // restricted place, even an empty one, clears the flag.
  const Case cases[] = {
      {"nanjing",
       R"({"code":0,"data":{"country":"中国","province":"","city":"南京市","ip":"1.2.3.4"}})",
       false, true},
      {"guangdong",
       R"({"code":0,"data":{"country":"中国","province":"广东省","city":"佛山","ip":"1.2.3.4"}})",
       false, true},
      {"chengdu-last", "成都市", false, true},
      {"sichuan",
       R"({"code":0,"data":{"country":"中国","province":"四川省","city":"绵阳市","ip":"1.2.3.4"}})",
       true, false},
      {"abroad", R"({"code":0,"data":{"country":"Deutschland","city":"Berlin"}})", false, false},
      {"empty", "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useAddress(server->address(c.name, c.answer));
    AreaAdMgr& gate = newGate();
    gate.是禁区 = c.flagBefore;
    gate.RequestAdress();
    // Set by the request itself, before any answer has come.
    EXPECT_TRUE(gate.禁区判断);
    runLookup();
    EXPECT_EQ(gate.是禁区, c.flagAfter);
    // A gate looks up only once, so each case needs a new one.
    world.destroy(gate.object());
  }
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(RegionLookupTest, AFailedLookupLogsOneErrorAndKeepsTheFlag) {
  useAddress(server->failingAddress());
  // Both start values are needed: with false alone, a failure that cleared the flag would go
  // unnoticed.
  for (const bool before : {false, true}) {
    log.clear();
    AreaAdMgr& gate = newGate();
    gate.是禁区 = before;
    gate.RequestAdress();
    runLookup();
    EXPECT_EQ(gate.是禁区, before);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Failed to get city address: HTTP 500"});
    world.destroy(gate.object());
  }
}

TEST_F(RegionLookupTest, AGateLooksUpOnceHoweverOftenItIsAsked) {
  // The server is shared by the suite, so only the difference between two counts means anything.
  const int before = server->requestCount();
  useAddress(server->address("once", "北京市"));
  AreaAdMgr& gate = newGate();
  gate.RequestAdress();
  gate.RequestAdress();
  runLookup();
  // Neither a repeated request nor another CreateInstance after the answer may start a second
  // lookup.
  gate.CreateInstance();
  gate.RequestAdress();
  runLookup();
  EXPECT_TRUE(gate.是禁区);
  EXPECT_EQ(server->requestCount() - before, 1);
}

TEST_F(RegionLookupTest, AnUntrustedCertificateIsALookupError) {
  // The product's settings trust the system's store only, which does not know this server.
  CurlWebBackend strict;
  engine.setWeb(strict);
  useAddress(server->address("strict", "南京市"));
  AreaAdMgr& gate = newGate();
  gate.RequestAdress();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // runLookup watches curl, so this test needs its own loop over strict.
  while (strict.activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  frame();
  // strict ends with this test, so the world and the engine must let go of it first.
  world.removeSystem(&strict);
  engine.setWeb(curl);
  EXPECT_FALSE(gate.是禁区);
  ASSERT_EQ(log.errors().size(), 1u);
  // Tests for the prefix only, since the rest of the message is the TLS error's own wording.
  EXPECT_EQ(log.errors()[0].rfind("Failed to get city address: ", 0), 0u) << log.errors()[0];
}

}  // namespace
}  // namespace zf::test
