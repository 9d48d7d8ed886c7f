#include "engine/vant/app/framework/AudioLoaderModifiedFilesListener.h"

#include <string_view>

#include "engine/vant/app/framework/port/AudioPort.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
namespace {

// Exactly "wav" or "ogg" after the last dot of the file name.
bool IsAudioFilePath(const UtfString& path) {
    const std::string_view bytes(path.data(), path.size());
    const std::size_t dot = bytes.rfind('.');
    const std::size_t slash = bytes.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return false;
    const std::string_view extension = bytes.substr(dot + 1);
    return extension == "wav" || extension == "ogg";
}

Vector<UtfString> AudioFilePathsOf(const UtfString* paths, std::size_t count) {
    Vector<UtfString> audio;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsAudioFilePath(paths[i]))
            audio.push_back(paths[i]);
    }
    return audio;
}

} // namespace

void AudioLoaderModifiedFilesListener::OnFilesAdded(const UtfString* paths, const VfsFileInfo*, std::size_t count) {
    const Vector<UtfString> audio = AudioFilePathsOf(paths, count);
    if (!audio.empty())
        m_audio.DropCachedAudioFiles(audio);
}

void AudioLoaderModifiedFilesListener::OnFilesChanged(const UtfString* paths, const VfsFileInfo*, std::size_t count) {
    const Vector<UtfString> audio = AudioFilePathsOf(paths, count);
    if (!audio.empty())
        m_audio.RewindAudioFiles(audio);
    Vector<UtfString> all;
    for (std::size_t i = 0; i < count; ++i)
        all.push_back(paths[i]);
    if (!all.empty())
        m_audio.DropSoundLibraryEntries(all);
}

void AudioLoaderModifiedFilesListener::OnFilesRemoved(const UtfString*, const VfsFileInfo*, std::size_t) {}

} // namespace Vant
