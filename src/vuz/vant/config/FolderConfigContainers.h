#pragma once

#include "vuz/vant/config/ConfigContainers.h"

namespace Vant {

// Containers as plain folders: <root>/<container>/<file>.
class FolderConfigContainers : public ConfigContainers {
public:
    explicit FolderConfigContainers(UtfStringView root);
    ~FolderConfigContainers() override;

    bool Read(UtfStringView container, UtfStringView file, MemoryStream& out) override;
    // Creates the container's folder when missing; writes aside and renames, so a failed write
    // leaves the previous file whole.
    bool Write(UtfStringView container, UtfStringView file, UtfStringView bytes) override;

private:
    UtfString PathOf(UtfStringView container, UtfStringView file) const;

    UtfString m_root;
};

} // namespace Vant
