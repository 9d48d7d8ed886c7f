#include "RenderSystems/Direct3D11/VideoAdapter.h"

#include <utility>

namespace Vant {

VideoAdapter::VideoAdapter() = default;

VideoAdapter::VideoAdapter(VideoAdapter&& other)
    : index(other.index), name(std::move(other.name)), encodedName(std::move(other.encodedName)),
      capabilities(other.capabilities), primary(other.primary) {}

// Moving an entry onto itself keeps it whole.
VideoAdapter& VideoAdapter::operator=(VideoAdapter&& other) {
    if (this == &other)
        return *this;
    index = other.index;
    name = std::move(other.name);
    encodedName = std::move(other.encodedName);
    capabilities = other.capabilities;
    primary = other.primary;
    return *this;
}

VideoAdapter::~VideoAdapter() = default;

} // namespace Vant
