/*
 * Moves a streak along a straight line by tracking only how far its head has travelled; place()
 * derives both end points and the fade from that distance.
 */
#include "core/render/Tracer.h"

#include <algorithm>

#include "core/object/World.h"
#include "core/render/LineRenderer.h"

namespace zf {

ZF_REGISTER(Tracer) {
  r.field("speed", &Tracer::speed).field("length", &Tracer::length);
}

void Tracer::fire(Vec3 from, Vec3 to) {
  m_from = from;
  m_distance = glm::length(to - from);
  // Too short a shot has no usable direction and would divide by about zero, so the object's
  // forward stands in.
  m_direction = m_distance > 1e-4f ? (to - from) / m_distance : transform().forward();
  m_travelled = std::min(length, m_distance);
  if (auto* line = object().getComponent<LineRenderer>()) m_alpha = line->color.a;
  m_flying = true;
  place();
}

void Tracer::onUpdate() {
  if (!m_flying) return;
  m_travelled += speed * world().clock().deltaTime();
  // The tail trails by length, so a 100 unit shot with length 4 ends at 104 travelled.
  if (m_travelled - length >= m_distance) {
    m_flying = false;
    world().destroy(object());
    return;
  }
  place();
}

void Tracer::place() {
  auto* line = object().getComponent<LineRenderer>();
  if (!line) return;
  const float head = std::min(m_travelled, m_distance);
  const float tail = std::clamp(m_travelled - length, 0.0f, m_distance);
  line->useWorldSpace = true;
  line->positions = {m_from + m_direction * tail, m_from + m_direction * head};
  // Bright out of the muzzle, paler toward the end of its flight.
  const float gone = m_distance > 0 ? tail / m_distance : 1;
  // Alpha falls from its full value to 30% of it as the tail nears the end.
  line->color.a = m_alpha * (1 - 0.7f * gone);
}

}  // namespace zf
