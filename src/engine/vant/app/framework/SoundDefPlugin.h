#pragma once

#include <cstdint>
#include <mutex>

#include "vuz/vant/base/NamedMemoryStream.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace Vant {

class AudioPort;
class PTree;
template <class TTree> class PTreeReaderKvp;
class MusicPlaylist;
class SoundDefResource;
class SoundGroupResource;
class SoundMixModifierResource;

// The loader of one kind of sound definition file: blocks of key/value text, each keyed by the
// plugin's keyword and named by its value, whose children the audio engine's parser reads. Sound
// definitions and playlists go to the sound library when loaded. A changed file replaces the
// resources it defines by new objects, so that readers of the old ones are not disturbed.
// Instantiated for SoundGroupResource, SoundDefResource, MusicPlaylist and
// SoundMixModifierResource only.
template <class R> class SoundDefPlugin : public ResourcePlugin {
public:
    // Files of `extension` (with "ogg" and "wav" parsed before them); `keyword` is the key every
    // top-level block must have. The audio port outlives the plugin.
    SoundDefPlugin(UtfStringView extension, UtfStringView keyword, AudioPort& audio);
    ~SoundDefPlugin() override;

    bool Parse(SeekableStream& stream, UtfStringView path, bool reparse) override;
    bool Reparse(SeekableStream& stream, UtfStringView path) override;
    bool Load(const SharedPtr<Resource>& resource, SeekableStream* stream) override;
    void Unload(const SharedPtr<Resource>& resource) override;

    // The plugin's resource of that name, or a new empty one added to the plugin.
    SharedPtr<R> GetOrCreate(UtfStringView name);

    const UtfString& GetExtension() const { return m_extension; }
    const UtfString& GetKeyword() const { return m_keyword; }

private:
    enum class BlockResult { kFailed, kParsed, kParsedUnnamed };

    bool ParseLoop(SeekableStream& stream, UtfStringView path, bool reparse);
    BlockResult ParseBlock(PTreeReaderKvp<PTree>& reader, UtfStringView path, bool reparse);

    // The scratch stream is shared by the blocks of one file.
    std::mutex m_scratchLock;
    NamedMemoryStream m_parseStream;
    UtfString m_extension;
    UtfString m_keyword;
    Vector<UtfString> m_collectedNames;
    AudioPort& m_audio;
};

extern template class SoundDefPlugin<SoundGroupResource>;
extern template class SoundDefPlugin<SoundDefResource>;
extern template class SoundDefPlugin<MusicPlaylist>;
extern template class SoundDefPlugin<SoundMixModifierResource>;

} // namespace Vant
