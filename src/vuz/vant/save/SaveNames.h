#pragma once

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Names that become file and folder names of the save folder. A name must stay one plain entry of
// its folder: never empty, no '/', '\' or NUL, no leading '.' (that covers "." and "..", and keeps
// the folder's own hidden files apart). Refused names are an error, not silently changed.
namespace SaveNames {

// Containers also may not end in ".backup": that is the backup folder beside each container.
bool IsValidContainerName(UtfStringView name);
// Streams also may not end in ".tmp": that is where a stream is written before it replaces the old.
bool IsValidStreamName(UtfStringView name);
// Empty, or container-like names joined by single '/'.
bool IsValidPathPrefix(UtfStringView prefix);

} // namespace SaveNames
} // namespace Vant
