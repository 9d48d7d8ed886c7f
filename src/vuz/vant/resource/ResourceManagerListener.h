#pragma once

#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class Resource;

// Told of the resources of the plugins it was added to. Every hook does nothing unless
// overridden. A plugin calls its listeners in list order while it holds its listener lock; a
// listener may add or remove listeners, and may look resources up or wait for loads, from a hook.
class ResourceManagerListener {
public:
    virtual ~ResourceManagerListener();

    // A resource whose name was new to its plugin was added; on the thread that added it.
    virtual void OnResourceAdded(const SharedPtr<Resource>& resource);
    // A resource took the place of an older one of the same name; on the thread that replaced it.
    virtual void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement);
    // A resource left its plugin's table.
    virtual void OnResourceRemoved(const SharedPtr<Resource>& resource);
    // The post-process: the resource has loaded (its load ran and its state reads loaded); on the
    // manager's "ResourceLoadNotifyWorker" thread.
    virtual void OnResourceLoaded(const SharedPtr<Resource>& resource);
};

} // namespace Vant
