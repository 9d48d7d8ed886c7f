#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/script/LogicTime.h"

namespace Marrowlance {

// Plays voice-over alerts one at a time. Built inert: the queues are empty, nothing is playing and
// both stamps hold the logic time at which the world was built. No constructor of its own: creation
// zeroes it first.
class AnnouncementSystem : public Vant::System {
public:
    struct Alert {
        std::int64_t start = 0;
        std::int64_t end = 0;
        float timeout = 0.0f;
        Vant::UtfString soundName;
        bool flag = false;
    };

    VANT_SELF_AWARE_TYPE(AnnouncementSystem)
    ~AnnouncementSystem() override;

    const Vant::List<Alert>& GetPlaying() const { return m_playing; }
    const Vant::Deque<Alert>& GetQueue() const { return m_queue; }
    std::int64_t GetPlayingMarker() const { return m_playingMarker; }
    std::int64_t GetBuiltAt() const { return m_builtAt; }
    std::int64_t GetNextAllowedTime() const { return m_nextAllowedTime; }
    const Vant::Vector<Vant::Entity>& GetKeyedEntities() const { return m_keyedEntities; }
    std::uint64_t GetPlayedCount() const { return m_playedCount; }

private:
    Vant::List<Alert> m_playing;
    Vant::Deque<Alert> m_queue;
    std::int64_t m_playingMarker = -1;
    std::int64_t m_builtAt = static_cast<std::int64_t>(Vant::GetLogicTime());
    std::int64_t m_nextAllowedTime = m_builtAt;
    Vant::Vector<Vant::Entity> m_keyedEntities;
    std::uint64_t m_playedCount = 0;
};

} // namespace Marrowlance
