// The host configuration file: what it sets, and one clear error for a bad one.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sim/HostConfig.h"
#include "support/TempDir.h"

namespace zf {
namespace {

// Each test writes a JSON text to host.json, passes its path to HostConfig::load and checks either
// the fields that come back or the text of the HostConfigError. write() makes the input, and
// loadError() turns the exception into a string, so that bad contents and unreadable paths are
// compared in the same way. The good inputs cover the defaults of an empty object and a file that
// sets the keys to other values. The bad ones pin down the wording: the file, the place inside it,
// then the reason.
class HostConfigTest : public ::testing::Test {
 protected:
  // Calls within a test share one path, so a later text replaces the earlier one. The stream is a
  // temporary that closes at the end of its statement, which puts the bytes in the file before
  // load() opens it.
  std::string write(const std::string& text) {
    const std::string path = (folder / "host.json").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The one error line load() gives, or "" when it loads.
  static std::string loadError(const std::string& path) {
    // Only HostConfigError is caught: an exception of another type escapes and fails the test.
    try {
      HostConfig::load(path);
    } catch (const HostConfigError& e) {
      return e.what();
    }
    return "";
  }

  test::TempDir folder{"zf-host"};
};

TEST_F(HostConfigTest, EmptyObjectKeepsTheHostThatSaysYes) {
  const HostConfig c = HostConfig::load(write("{}"));
  EXPECT_TRUE(c.android.rewardEarned);
  EXPECT_FALSE(c.quickGame.rewardedVideo.createError);
  EXPECT_FALSE(c.quickGame.rewardedVideo.loadError);
  EXPECT_TRUE(c.quickGame.rewardedVideo.isEnded);
  EXPECT_FALSE(c.quickGame.interstitial.loadError);
  EXPECT_FALSE(c.quickGame.banner.loadError);
  EXPECT_FALSE(c.quickGame.banner.closesAfterShow);
  EXPECT_FALSE(c.quickGame.loginError);
  // A key left out gives 360, while an explicit null, tested below, gives no height.
  EXPECT_EQ(c.quickGame.safeAreaHeight, 360.0);
}

TEST_F(HostConfigTest, EveryKeyIsRead) {
  // The flags and the height differ from the defaults tested above (isEnded false, closesAfterShow
  // true, 331.5 for 360), so a key that was skipped would show.
  const HostConfig c = HostConfig::load(write(R"({
    "android": {"rewardEarned": false, "failMethods": ["ShowAD_YS", "StartGame"]},
    "quickGame": {
      "rewardedVideo": {"createError": {"code": 3, "data": "bad unit"},
                        "loadError": {"errCode": 1004, "errMsg": "无广告"}, "isEnded": false},
      "interstitial": {"loadError": {"errCode": 1001}},
      "banner": {"createError": null, "loadError": {"errMsg": "busy"}, "closesAfterShow": true},
      "loginError": {"code": 7021, "data": "verification cancelled"},
      "safeAreaHeight": 331.5
    }
  })"));
  EXPECT_FALSE(c.android.rewardEarned);
  EXPECT_EQ(c.android.failMethods, (std::vector<std::string>{"ShowAD_YS", "StartGame"}));
  const auto& q = c.quickGame;
  // ASSERT stops the test here when the error is absent; EXPECT would go on and dereference it.
  ASSERT_TRUE(q.rewardedVideo.createError);
  EXPECT_EQ(q.rewardedVideo.createError->code, 3);
  EXPECT_EQ(q.rewardedVideo.createError->data, "bad unit");
  ASSERT_TRUE(q.rewardedVideo.loadError);
  EXPECT_EQ(q.rewardedVideo.loadError->errCode, 1004);
  EXPECT_EQ(q.rewardedVideo.loadError->errMsg, "无广告");
  EXPECT_FALSE(q.rewardedVideo.isEnded);
  ASSERT_TRUE(q.interstitial.loadError);
  EXPECT_EQ(q.interstitial.loadError->errCode, 1001);
  // Only errCode is given for this error, so its message stays an empty string.
  EXPECT_EQ(q.interstitial.loadError->errMsg, "");
  // An explicit null means the same as leaving the key out: no error.
  EXPECT_FALSE(q.banner.createError);
  ASSERT_TRUE(q.banner.loadError);
  EXPECT_EQ(q.banner.loadError->errMsg, "busy");
  EXPECT_TRUE(q.banner.closesAfterShow);
  ASSERT_TRUE(q.loginError);
  EXPECT_EQ(q.loginError->code, 7021);
  EXPECT_EQ(q.loginError->data, "verification cancelled");
  EXPECT_EQ(q.safeAreaHeight, 331.5);

  EXPECT_FALSE(HostConfig::load(write(R"({"quickGame": {"safeAreaHeight": null}})"))
                   .quickGame.safeAreaHeight);
}

TEST_F(HostConfigTest, BadFileGivesOneErrorNamingTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The second text is a part of the message, not the whole. Enclosing objects are joined by dots,
  // then come the key and the reason; a list item is named by its index from zero, so the 3 in
  // failMethods is [1]. 4294967296 is 2^32, too big for a 32-bit integer. 1e999 does not fit a
  // double and fails in parsing, while 1e308 fits and reaches the check of the height's range.
  const Case cases[] = {
      {"", "not valid JSON"},
      {R"({"android": )", "not valid JSON"},
      {"rewardEarned = true", "not valid JSON"},
      {R"({"a": 1, "a": 2})", "a: key given twice"},
      {"[]", "expected an object, got a list"},
      {R"({"android": true})", "android: expected an object, got a bool"},
      {R"({"andriod": {}})", "andriod: unknown key"},
      {R"({"quickGame": {"rewardVideo": {}}})", "quickGame: rewardVideo: unknown key"},
      {R"({"quickGame": {"loginError": {"code": 7004, "msg": "x"}}})",
       "quickGame.loginError: msg: unknown key"},
      {R"({"android": {"rewardEarned": "yes"}})",
       "android: rewardEarned: expected true or false, got a string \"yes\""},
      {R"({"android": {"failMethods": "ShowAD_YS"}})", "android: failMethods: expected"},
      {R"({"android": {"failMethods": ["ShowAD_YS", 3]}})", "android: failMethods: [1]: expected"},
      {R"({"quickGame": {"loginError": {"code": "7004"}}})",
       "quickGame.loginError: code: expected an integer, got a string \"7004\""},
      {R"({"quickGame": {"loginError": {"code": 7004.5}}})", "code: expected an integer"},
      {R"({"quickGame": {"rewardedVideo": {"loadError": {"errCode": 4294967296}}}})",
       "quickGame.rewardedVideo.loadError: errCode: integer 4294967296 out of range"},
      {R"({"quickGame": {"interstitial": {"loadError": {"errMsg": 5}}}})",
       "quickGame.interstitial.loadError: errMsg: expected a string, got an integer 5"},
      {R"({"quickGame": {"banner": {"loadError": "none"}}})",
       "quickGame.banner: loadError: expected an object, got a string"},
      {R"({"quickGame": {"safeAreaHeight": "tall"}})",
       "quickGame: safeAreaHeight: expected a number, got a string \"tall\""},
      {R"({"quickGame": {"safeAreaHeight": 1e999}})", "not valid JSON: number overflow"},
      {R"({"quickGame": {"safeAreaHeight": 1e308}})",
       "quickGame: safeAreaHeight: a height from 0 to 10000 layout units, not 1e+308"},
      {R"({"quickGame": {"safeAreaHeight": -1e308}})", "safeAreaHeight: a height from 0"},
      {R"({"quickGame": {"safeAreaHeight": -1}})", "safeAreaHeight: a height from 0"},
  };
  for (const Case& c : cases) {
    // The path is the same for each case, so the trace is what tells which text failed.
    SCOPED_TRACE(c.text);
    const std::string path = write(c.text);
    const std::string error = loadError(path);
    // This also catches a bad text that loads, since loadError() then returns "".
    EXPECT_TRUE(error.starts_with("host config " + path + ": ")) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(HostConfigTest, UnreadableFileGivesOneError) {
  const std::string missing = (folder / "absent.json").string();
  EXPECT_EQ(loadError(missing),
            "host config " + missing + ": cannot open the file (No such file or directory)");
  // The folder exists, so it gets a reason of its own instead of the one for a file that cannot be
  // opened.
  EXPECT_EQ(loadError(folder.str()), "host config " + folder.str() + ": is a folder");
}

}  // namespace
}  // namespace zf
