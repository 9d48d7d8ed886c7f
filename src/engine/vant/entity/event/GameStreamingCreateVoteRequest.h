#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

class Database;

struct GameStreamingCreateVoteRequest : EntityEventBase {
    // The vote's data: not saved with the record, nor the voting type.
    Database* m_database = nullptr;
    std::uint32_t m_votingType = 0;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::GameStreamingCreateVoteRequest);
