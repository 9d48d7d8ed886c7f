#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace Vant {

class ResourcePlugin;

enum class ResourceRequestKind : std::uint8_t {
    Parse,   // a new file
    Reparse, // a changed file
    Remove,  // a file that left the file system
};

// One file's work for a plugin, queued by the plugin and served by a "ResourceWorker".
struct ResourceRequest {
    ResourceRequestKind m_kind = ResourceRequestKind::Parse;
    ResourcePlugin* m_plugin = nullptr;
    UtfString m_path;
    std::uint32_t m_extension = 0;
    // Order of arrival.
    std::uint64_t m_sequence = 0;
};

} // namespace Vant
