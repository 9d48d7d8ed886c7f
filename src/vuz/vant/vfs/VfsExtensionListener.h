#pragma once

#include <cstdint>
#include <initializer_list>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsListener.h"

namespace Vant {

class UtfStringView;

// A listener that hears only of files whose extension (the text after the last ".") is one of
// its own, compared by hash.
class VfsExtensionListener : public VfsListener {
public:
    VfsExtensionListener(std::initializer_list<const char*> extensions);
    explicit VfsExtensionListener(const Vector<UtfString>& extensions);

    void DispatchFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void DispatchFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void DispatchFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;

    bool Accepts(UtfStringView path) const;

private:
    template <class Hook> void Dispatch(const UtfString* paths, const VfsFileInfo* infos, std::size_t count, Hook hook);

    Vector<std::uint32_t> m_extensions;
};

} // namespace Vant
