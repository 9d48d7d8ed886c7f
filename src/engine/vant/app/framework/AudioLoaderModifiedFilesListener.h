#pragma once

#include "vuz/vant/vfs/VfsListener.h"

namespace Vant {

class AudioPort;

// Audio files that appear or change while the program runs are read again on their next use: added
// "wav" and "ogg" files are dropped from the loader's cache; changed ones are rewound in the open
// sources and dropped, and the sound library drops every changed path. Removals are ignored.
class AudioLoaderModifiedFilesListener final : public VfsListener {
public:
    // The audio port outlives the listener; the owner removes the listener from the file system
    // before either goes.
    explicit AudioLoaderModifiedFilesListener(AudioPort& audio) : m_audio(audio) {}

    void OnFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void OnFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void OnFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;

private:
    AudioPort& m_audio;
};

} // namespace Vant
