#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Vant {

ResourceManagerListener::~ResourceManagerListener() = default;
void ResourceManagerListener::OnResourceAdded(const SharedPtr<Resource>&) {}
void ResourceManagerListener::OnResourceReplaced(const SharedPtr<Resource>&, const SharedPtr<Resource>&) {}
void ResourceManagerListener::OnResourceRemoved(const SharedPtr<Resource>&) {}
void ResourceManagerListener::OnResourceLoaded(const SharedPtr<Resource>&) {}

} // namespace Vant
