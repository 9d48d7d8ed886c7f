#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Vant {

struct SoundDefinitionData;
struct SoundGroupData;
struct SoundMixModifierData;

// The resources of the sound definition files; each reports the type hash of its class name. The
// definition stays empty until a block defined it.
class SoundDefResource : public ResourceImpl<SoundDefResource> {
public:
    using ResourceImpl::ResourceImpl;
    SharedPtr<SoundDefinitionData> m_definition;
};

class SoundGroupResource : public ResourceImpl<SoundGroupResource> {
public:
    using ResourceImpl::ResourceImpl;
    SharedPtr<SoundGroupData> m_definition;
};

class SoundMixModifierResource : public ResourceImpl<SoundMixModifierResource> {
public:
    using ResourceImpl::ResourceImpl;
    SharedPtr<SoundMixModifierData> m_definition;
};

// The tracks in order and a value that the sound definition built from the playlist takes over.
class MusicPlaylist : public ResourceImpl<MusicPlaylist> {
public:
    using ResourceImpl::ResourceImpl;
    Vector<UtfString> m_tracks;
    float m_value = 1.0f;
};

} // namespace Vant
