#include "engine/vant/app/framework/port/SoundDefinitionPort.h"

namespace Vant {

SoundDefParsersPort::~SoundDefParsersPort() = default;

bool SoundDefParsersPort::ParseSound(const PTree& block, Vector<UtfString>&, SoundDefinitionData& out) {
    out.m_block = block;
    return true;
}

bool SoundDefParsersPort::ParseGroup(const PTree& block, Vector<UtfString>&, SoundGroupData& out) {
    out.m_block = block;
    return true;
}

bool SoundDefParsersPort::ParsePlaylist(const PTree&, Vector<UtfString>&, MusicPlaylistData&) { return true; }

bool SoundDefParsersPort::ParseMixModifier(const PTree&, Vector<UtfString>&, SoundMixModifierData&) { return true; }

} // namespace Vant
