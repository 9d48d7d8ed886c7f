#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

class MemoryStream;

// The named save containers that hold configuration files ("config": "local.cfg" and
// "developer.cfg"; "user_config": "user.cfg"), until the platform save interface provides them.
class ConfigContainers {
public:
    virtual ~ConfigContainers();

    // The file's bytes; false when the container or the file does not exist or cannot be read.
    virtual bool Read(UtfStringView container, UtfStringView file, MemoryStream& out) = 0;
    // Replaces the file; false when it cannot be written.
    virtual bool Write(UtfStringView container, UtfStringView file, UtfStringView bytes) = 0;
};

} // namespace Vant
