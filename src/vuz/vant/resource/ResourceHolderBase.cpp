#include "vuz/vant/resource/ResourceHolderBase.h"

#include <utility>

#include "vuz/vant/resource/Resource.h"

namespace Vant {

ResourceHolderBase::ResourceHolderBase(ResourceHolderBase&& other) noexcept : m_resource(std::move(other.m_resource)) {}

ResourceHolderBase& ResourceHolderBase::operator=(ResourceHolderBase&& other) noexcept {
    if (this != &other)
        m_resource = std::move(other.m_resource);
    return *this;
}

ResourceHolderBase::~ResourceHolderBase() = default;

} // namespace Vant
