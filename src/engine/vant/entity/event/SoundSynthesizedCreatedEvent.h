#pragma once

#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct SoundSynthesizedCreatedEvent : EntityEventBase {
    // The sound entity made; the record's own entity is its parent.
    Entity m_soundEntity;
};

} // namespace Vant
