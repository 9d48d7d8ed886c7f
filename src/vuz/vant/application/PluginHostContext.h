#pragma once

namespace Vant {

class Allocator;
class AllocatorCore;
class ApplicationAbstract;
class SingletonFactory;

// What a host that loads the library as a plug-in lends it, owned by the host, in this order: its
// singleton factory, its global (profiling) allocator, its allocator core and its application.
// A null field lends nothing of that kind.
struct PluginHostContext {
    SingletonFactory* singletonFactory = nullptr;
    Allocator* profilingAllocator = nullptr;
    AllocatorCore* allocatorCore = nullptr;
    ApplicationAbstract* application = nullptr;
};

} // namespace Vant
