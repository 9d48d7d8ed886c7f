#pragma once

#include "vuz/vant/base/SeekableStream.h"

namespace Vant {

// A seekable stream over a file of the operating system.
class File : public SeekableStream {
public:
    // Pushes buffered writes to the system: 1 on success, -1 on failure or when no file is open.
    virtual int Flush() = 0;
};

} // namespace Vant
