#include "showroom/timed.h"

#include "platform/render.h"
#include "platform/time.h"

namespace mf::showroom {

void Timed::start() {
  if (auto* renderer = get<MeshRenderer>(); renderer && !renderer->materials.empty())
    m_Mat = renderer->materials[0];
}

void Timed::update() {
  m_fTime += Time::delta_time() * m_fDestruktionSpeed;
  if (m_fTime >= kWrap) m_fTime = 0;
  if (m_Mat) m_Mat->set_float("_Amount", m_fTime);
}

}  // namespace mf::showroom
