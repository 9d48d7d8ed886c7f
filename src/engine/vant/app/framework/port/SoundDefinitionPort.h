#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

// The audio engine's definitions as the sound plugins hand them on, until the audio engine lands.
// Each keeps the block it was read from, whose fields are the audio engine's to read.
struct SoundDefinitionData {
    UtfString m_name;
    PTree m_block;
    // Set for the definition built from a music playlist, with its tracks in order and the
    // playlist's value.
    bool m_playlist = false;
    float m_playlistValue = 1.0f;
    Vector<UtfString> m_tracks;
};

struct SoundGroupData {
    UtfString m_name;
    PTree m_block;
};

// A named map from bus name to volume.
struct SoundMixModifierData {
    UtfString m_name;
    Map<UtfString, float> m_busVolumes;

    void SetBusVolume(UtfStringView bus, float volume) { m_busVolumes[UtfString(bus)] = volume; }
};

struct MusicPlaylistData {
    Vector<UtfString> m_tracks;
};

// The audio engine's parsers of the four definition blocks: each gets the block (its key, name
// and children), the definition's name and the plugin's collected-names list, and fills its
// definition; false rejects the block. The base accepts every block and reads nothing of it.
class SoundDefParsersPort {
public:
    SoundDefParsersPort() = default;
    SoundDefParsersPort(const SoundDefParsersPort&) = delete;
    SoundDefParsersPort& operator=(const SoundDefParsersPort&) = delete;
    virtual ~SoundDefParsersPort();

    virtual bool ParseSound(const PTree& block, Vector<UtfString>& names, SoundDefinitionData& out);
    virtual bool ParseGroup(const PTree& block, Vector<UtfString>& names, SoundGroupData& out);
    virtual bool ParsePlaylist(const PTree& block, Vector<UtfString>& names, MusicPlaylistData& out);
    virtual bool ParseMixModifier(const PTree& block, Vector<UtfString>& names, SoundMixModifierData& out);
};

} // namespace Vant
