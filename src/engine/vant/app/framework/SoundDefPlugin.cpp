#include "engine/vant/app/framework/SoundDefPlugin.h"

#include <mutex>
#include <type_traits>

#include "engine/vant/app/framework/SoundResources.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/SoundDefinitionPort.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"

namespace Vant {
namespace {

constexpr const char* kSoundPluginLocation = "engine/vant/app/framework/SoundDefPlugin";

// The line of the next token from the position: where the block's key stands.
std::uint32_t SoundBlockLine(const MemoryStream& stream, std::int64_t position) {
    const std::uint8_t* data = stream.GetData();
    const std::int64_t size = const_cast<MemoryStream&>(stream).GetSize();
    std::uint32_t line = 1;
    for (std::int64_t i = 0; i < position && i < size; ++i)
        line += data[i] == '\n' ? 1 : 0;
    for (std::int64_t i = position; i < size; ++i) {
        const std::uint8_t c = data[i];
        if (c == '\n')
            ++line;
        else if (c != ' ' && c != '\t' && c != '\r')
            break;
    }
    return line;
}

// Each resource kind takes its definition from its own parser.
bool BuildSoundDefinition(SoundDefParsersPort& parsers, const PTree& block, Vector<UtfString>& names,
                          SoundGroupResource& resource) {
    auto data = MakeShared<SoundGroupData>(GetAllocatorCore());
    data->m_name = resource.GetName();
    if (!parsers.ParseGroup(block, names, *data))
        return false;
    resource.m_definition = std::move(data);
    return true;
}

bool BuildSoundDefinition(SoundDefParsersPort& parsers, const PTree& block, Vector<UtfString>& names,
                          SoundDefResource& resource) {
    auto data = MakeShared<SoundDefinitionData>(GetAllocatorCore());
    data->m_name = resource.GetName();
    if (!parsers.ParseSound(block, names, *data))
        return false;
    resource.m_definition = std::move(data);
    return true;
}

bool BuildSoundDefinition(SoundDefParsersPort& parsers, const PTree& block, Vector<UtfString>& names,
                          MusicPlaylist& resource) {
    MusicPlaylistData data;
    if (!parsers.ParsePlaylist(block, names, data))
        return false;
    resource.m_tracks = std::move(data.m_tracks);
    return true;
}

bool BuildSoundDefinition(SoundDefParsersPort& parsers, const PTree& block, Vector<UtfString>& names,
                          SoundMixModifierResource& resource) {
    auto data = MakeShared<SoundMixModifierData>(GetAllocatorCore());
    data->m_name = resource.GetName();
    if (!parsers.ParseMixModifier(block, names, *data))
        return false;
    resource.m_definition = std::move(data);
    return true;
}

} // namespace

template <class R>
SoundDefPlugin<R>::SoundDefPlugin(UtfStringView extension, UtfStringView keyword, AudioPort& audio)
    : ResourcePlugin(R::GetStaticType(), kFlagScanMountedFiles | kFlagLoadWithoutStream), m_extension(extension),
      m_keyword(keyword), m_audio(audio) {
    RegisterExtension(extension, {"ogg", "wav"});
}

template <class R> SoundDefPlugin<R>::~SoundDefPlugin() = default;

template <class R> bool SoundDefPlugin<R>::Parse(SeekableStream& stream, UtfStringView path, bool reparse) {
    return ParseLoop(stream, path, reparse);
}

template <class R> bool SoundDefPlugin<R>::Reparse(SeekableStream& stream, UtfStringView path) {
    return ParseLoop(stream, path, true);
}

template <class R> bool SoundDefPlugin<R>::ParseLoop(SeekableStream& stream, UtfStringView path, bool reparse) {
    ProfilerScope scope("SoundPlugin_Parse");
    // The manager holds the parse lock around Parse; the lock here covers direct callers too.
    std::lock_guard<std::mutex> guard(m_scratchLock);
    m_parseStream.Reset();
    m_parseStream.SetName(path);
    stream.Seek(0, 0);
    const std::int64_t size = stream.GetSize();
    if (size > 0) {
        m_parseStream.Resize(size);
        stream.Read(m_parseStream.GetData(), size);
    }
    m_parseStream.Seek(0, 0);

    PTreeReaderKvp<PTree> reader(PTreeReaderKvp<PTree>::kComments);
    reader.SetSourceName(path);
    while (m_parseStream.Tell() < m_parseStream.GetSize()) {
        const std::int64_t before = m_parseStream.Tell();
        const BlockResult result = ParseBlock(reader, path, reparse);
        if (result == BlockResult::kParsedUnnamed)
            break;
        // A reader that consumed nothing would read the same text for ever.
        if (m_parseStream.Tell() <= before) {
            Log(("[ERROR] sound definitions of `" + UtfString(path) + "` stop at an unreadable block").c_str(),
                kSoundPluginLocation);
            break;
        }
    }
    m_parseStream.Reset();
    return true;
}

template <class R>
typename SoundDefPlugin<R>::BlockResult SoundDefPlugin<R>::ParseBlock(PTreeReaderKvp<PTree>& reader, UtfStringView path,
                                                                      bool reparse) {
    const std::int64_t start = m_parseStream.Tell();
    PTree tree;
    reader.Read(m_parseStream, tree);
    if (!tree.HasChildren())
        return BlockResult::kFailed;
    const PTree::Entry& entry = tree.GetChildren().front();
    const UtfString& key = entry.first;
    const PTree& block = entry.second;
    const UtfString& name = block.GetValue();

    // Checked before any resource is made for the name, so that a wrong block leaves none behind.
    if (key != m_keyword) {
        const UtfString line = "Syntax error: " + key + " (" + UtfString(path) + ":" +
                               UtfString::Format("%u", static_cast<unsigned>(SoundBlockLine(m_parseStream, start))) +
                               ")";
        Log(line.c_str(), kSoundPluginLocation);
        return BlockResult::kFailed;
    }
    if (name.empty())
        return BlockResult::kParsedUnnamed;

    SharedPtr<R> target;
    SharedPtr<Resource> previous = FindResource(StringHash(UtfStringView(name)));
    if (!previous) {
        target = MakeShared<R>(GetAllocatorCore(), UtfStringView(name));
        AddResource(target, path);
    } else if (reparse) {
        // A new object takes the old one's place once its definition is built.
        target = MakeShared<R>(GetAllocatorCore(), UtfStringView(name));
    } else {
        target = std::static_pointer_cast<R>(previous);
        previous.reset();
    }
    if (!BuildSoundDefinition(m_audio.GetSoundDefParsers(), block, m_collectedNames, *target))
        return BlockResult::kFailed;
    if (previous)
        ReplaceResource(previous, target);
    return BlockResult::kParsed;
}

template <class R> bool SoundDefPlugin<R>::Load(const SharedPtr<Resource>& resource, SeekableStream*) {
    if (!resource)
        return false;
    if constexpr (std::is_same_v<R, SoundDefResource>) {
        const auto& sound = static_cast<const SoundDefResource&>(*resource);
        if (sound.m_definition)
            m_audio.AddSoundDefinition(sound.m_definition);
    } else if constexpr (std::is_same_v<R, MusicPlaylist>) {
        const auto& playlist = static_cast<const MusicPlaylist&>(*resource);
        auto definition = MakeShared<SoundDefinitionData>(GetAllocatorCore());
        definition->m_name = playlist.GetName();
        definition->m_playlistValue = playlist.m_value;
        definition->m_playlist = true;
        for (const UtfString& track : playlist.m_tracks)
            definition->m_tracks.push_back(track);
        m_audio.AddSoundDefinition(definition);
    }
    return true;
}

template <class R> void SoundDefPlugin<R>::Unload(const SharedPtr<Resource>&) {}

template <class R> SharedPtr<R> SoundDefPlugin<R>::GetOrCreate(UtfStringView name) {
    if (SharedPtr<Resource> found = FindResource(StringHash(name)))
        return std::static_pointer_cast<R>(found);
    SharedPtr<R> created = MakeShared<R>(GetAllocatorCore(), name);
    AddResourceWithoutPath(created);
    return created;
}

template class SoundDefPlugin<SoundGroupResource>;
template class SoundDefPlugin<SoundDefResource>;
template class SoundDefPlugin<MusicPlaylist>;
template class SoundDefPlugin<SoundMixModifierResource>;

} // namespace Vant
