// The JSON the quick-game host reads and writes carries the host's own field names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/services/QuickGameJson.h"

namespace zf {
namespace {

using Json = nlohmann::json;

TEST(QuickGameJson, ResultsCarryTheHostsFieldNames) {
  EXPECT_EQ(Json::parse(toJson(HostFailure{7004, "cancelled"})),
            Json({{"code", 7004}, {"data", "cancelled"}}));
  EXPECT_EQ(Json::parse(toJson(AdError{1004, "no fill"})),
            Json({{"errCode", 1004}, {"errMsg", "no fill"}}));
  EXPECT_EQ(Json::parse(toJson(AdClose{true})), Json({{"isEnded", true}}));
  EXPECT_EQ(Json::parse(toJson(SystemInfo{{640.5}})), Json({{"safeArea", {{"height", 640.5}}}}));
}

TEST(QuickGameJson, TextThatIsNotUtf8IsReplacedNotThrown) {
  const Json j = Json::parse(toJson(AdError{1, std::string("bad \xff byte")}));
  EXPECT_EQ(j["errMsg"], "bad \xef\xbf\xbd byte");
}

}  // namespace
}  // namespace zf
