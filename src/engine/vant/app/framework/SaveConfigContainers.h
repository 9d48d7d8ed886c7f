#pragma once

#include "vuz/vant/config/ConfigContainers.h"

namespace Vant {

class SaveInterface;

// The configuration files' containers ("config", "user_config") through the save interface: a read
// loads the container and waits for it; a container that cannot be loaded counts as empty.
class SaveConfigContainers final : public ConfigContainers {
public:
    // The interface outlives this object.
    explicit SaveConfigContainers(SaveInterface& saves);
    ~SaveConfigContainers() override;

    bool Read(UtfStringView container, UtfStringView file, MemoryStream& out) override;
    // Stores the one file into the container and waits; the container's other files stay.
    bool Write(UtfStringView container, UtfStringView file, UtfStringView bytes) override;

private:
    SaveInterface& m_saves;
};

} // namespace Vant
