#pragma once

#include <initializer_list>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourcePlugin.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace Vant {

// One resource of type T per file, named by the file's path with forward slashes; T is built from
// that name and filled by Read, by default from the file's text form. Loading and unloading have
// nothing more to do.
template <class T> class SimpleResourcePlugin : public ResourcePlugin {
public:
    static constexpr std::uint32_t kDefaultFlags =
        kFlagScanMountedFiles | kFlagConcurrentParse | kFlagLoadWithoutStream;

    explicit SimpleResourcePlugin(std::initializer_list<const char*> extensions, std::uint32_t flags = kDefaultFlags)
        : ResourcePlugin(T::GetStaticType(), flags) {
        for (const char* extension : extensions)
            RegisterExtension(extension);
    }

    // New files add their resource (a known name keeps its resource); with reparse set the
    // resource of the file, when there is one, is replaced.
    bool Parse(SeekableStream& stream, UtfStringView path, bool reparse) override {
        const UtfString name = PathUtils::ToForwardSlashes(UtfString(path));
        SharedPtr<T> resource = MakeShared<T>(GetAllocatorCore(), UtfStringView(name));
        if (!resource || !Read(*resource, stream, path))
            return false;
        if (!reparse) {
            AddResource(resource, path);
            return true;
        }
        if (SharedPtr<Resource> previous = FindResource(resource->GetNameHash()))
            ReplaceResource(previous, resource);
        return true;
    }

    // Only a file that has a resource is read again.
    bool Reparse(SeekableStream& stream, UtfStringView path) override {
        if (!FindResource(StringHash(PathUtils::ToForwardSlashes(UtfString(path)))))
            return true;
        return Parse(stream, path, true);
    }

    // A file that appears anew replaces whatever resource had its name.
    void OnFileFound(UtfStringView path) override {
        RemoveResource(StringHash(PathUtils::ToForwardSlashes(UtfString(path))));
        ResourcePlugin::OnFileFound(path);
    }

protected:
    // Fills the resource from the file; false when the file does not describe one. The default reads
    // T's record (from the process registry) as text; without a record there is nothing to read.
    virtual bool Read(T& resource, SeekableStream& stream, UtfStringView) {
        TextSerializer serializer(stream, Serializer::kReading);
        const Type* type = serializer.GetRegistry().FindType(T::GetStaticType());
        return type && serializer.Serialize(*type, &resource);
    }
};

} // namespace Vant
