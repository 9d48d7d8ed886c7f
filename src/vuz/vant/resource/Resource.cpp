#include "vuz/vant/resource/Resource.h"

namespace Vant {

Resource::Resource(UtfStringView name) : m_name(name), m_nameHash(m_name) {}

Resource::~Resource() = default;

void Resource::SetName(UtfStringView name) {
    m_name = UtfString(name);
    m_nameHash = StringHash(m_name);
}

void Resource::AddDependency(const SharedPtr<Resource>& dependency) {
    // A resource that held itself would never be freed, nor ever be ready to load.
    if (dependency && dependency.get() != this)
        m_dependencies.push_back(dependency);
}

} // namespace Vant
