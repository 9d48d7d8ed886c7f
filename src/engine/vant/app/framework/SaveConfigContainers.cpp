#include "engine/vant/app/framework/SaveConfigContainers.h"

#include <boost/thread/future.hpp>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/save/SaveInterface.h"

namespace Vant {

SaveConfigContainers::SaveConfigContainers(SaveInterface& saves) : m_saves(saves) {}

SaveConfigContainers::~SaveConfigContainers() = default;

bool SaveConfigContainers::Read(UtfStringView container, UtfStringView file, MemoryStream& out) {
    Vector<UtfString> names;
    names.emplace_back(file);
    SaveLoadResult result = m_saves.Load(UtfString(container), 2, SaveParams(), names).get();
    const SavePackage* package = result.GetIf<SavePackage>();
    NamedMemoryStream* stream = package ? package->FindStream(file) : nullptr;
    if (!stream)
        return false;
    out.Reset();
    out.Write(stream->GetData(), stream->GetSize());
    out.Seek(0, 0);
    return true;
}

bool SaveConfigContainers::Write(UtfStringView container, UtfStringView file, UtfStringView bytes) {
    SavePackage package;
    SavePackage::StreamPtr stream = package.GetOrCreateStream(file);
    if (!stream)
        return false;
    stream->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    const SaveStoreResult result = m_saves.Store(UtfString(container), package, 2, SaveParams()).get();
    return !result;
}

} // namespace Vant
