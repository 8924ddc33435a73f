// Every stage of the scene's shaders, as an OpenGL ES 3.0 context would get it, passes the
// Khronos reference validator: Mesa accepts more than phone drivers do. glslangValidator comes
// with Debian's glslang-tools (tools/deps.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/SceneShaders.h"
#include "support/TempDir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

struct Stage {
  const char* program;
  const char* kind;  // the validator's file extension: vert or frag
  std::string source;
  const char* defines = "";
};

// The programs the renderer builds (GlRenderer.cpp), stage by stage.
std::vector<Stage> sceneStages() {
  using namespace shaders;
  return {
      {"lit", "vert", kLitVertex},
      {"lit", "frag", graded(kLitFragment)},
      {"lit (shadowed)", "vert", kLitVertex, kShadowsDefine},
      {"lit (shadowed)", "frag", graded(kLitFragment), kShadowsDefine},
      {"lit (flow)", "vert", kLitVertex, kFlowDefine},
      {"lit (flow)", "frag", graded(kLitFragment), kFlowDefine},
      {"depth", "vert", kDepthVertex},
      {"depth", "frag", kDepthFragment},
      {"billboard", "vert", kBillboardVertex},
      {"billboard", "frag", graded(kBillboardFragment)},
      {"sky", "vert", kSkyVertex},
      {"sky", "frag", graded(kSkyFragment)},
  };
}

TEST(ShaderValidationTest, EveryStageIsValidGlslEs300) {
  ASSERT_EQ(std::system("glslangValidator --version >/dev/null 2>&1"), 0)
      << "no glslangValidator: install glslang-tools (tools/deps.sh)";
  const test::TempDir dir("zf-glsl");
  int n = 0;
  for (const Stage& s : sceneStages()) {
    const fs::path file = dir / (std::to_string(n++) + "." + s.kind);
    std::ofstream(file) << glslHeader(true) << s.defines << s.source;
    const fs::path log = dir / "log.txt";
    const std::string cmd = "glslangValidator " + file.string() + " >" + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(status, 0) << s.program << " (" << s.kind << "):\n" << text;
  }
}

}  // namespace
}  // namespace zf
