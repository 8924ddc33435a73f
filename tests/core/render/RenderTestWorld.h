#pragma once
// A headless world with the render system added and the default screen size.
#include <filesystem>

#include "core/render/RenderSystem.h"
#include "core/render/Screen.h"
#include "support/SourceTree.h"
#include "support/TestWorld.h"

namespace zf::test {

class RenderTestWorld : public TestWorld {
 protected:
  RenderSystem& render = headless.render;
};

}  // namespace zf::test
