#include "core/services/JavaBridge.h"

#include "core/object/World.h"

namespace zf {

namespace {
class NoHostActivity final : public JavaBridge {
 public:
  JavaCallResult call(std::string_view) override { return {"no host activity"}; }
};
}  // namespace

JavaBridge& JavaBridge::current() {
  if (World::exists())
    if (auto* bridge = World::current().findSystem<JavaBridge>()) return *bridge;
  static NoHostActivity none;
  return none;
}

}  // namespace zf
