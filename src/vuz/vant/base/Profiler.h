#pragma once

#include <atomic>
#include <cstdint>

namespace Vant {

class ProfilerPlugin;

// Front end of the profiler: fans every mark out to the registered plug-ins.
class Profiler {
public:
    // Registered plug-ins. Appending publishes the new slot after it is written, so threads that are
    // inside a scope while the application registers its plug-in never see a half-written entry.
    class PluginList {
    public:
        static constexpr std::uint32_t kCapacity = 8;

        std::uint32_t GetCount() const { return m_count.load(std::memory_order_acquire); }
        ProfilerPlugin* Get(std::uint32_t index) const { return m_plugins[index]; }
        void Add(ProfilerPlugin* plugin);

    private:
        std::atomic<std::uint32_t> m_count{0};
        ProfilerPlugin* m_plugins[kCapacity] = {};
    };

    Profiler();

    static Profiler* GetInstance();

    static void AddPlugin(ProfilerPlugin* plugin);
    static void Plot(const char* name, float value, std::uint32_t flags);

    const PluginList* GetPlugins() const { return m_plugins; }

    // Calls `method` with `args` on every plug-in of `plugins`, in registration order. Scopes keep the
    // list as an untyped pointer so that their headers stay free of this one.
    template <class... Params, class... Args>
    static void Broadcast(const void* plugins, void (ProfilerPlugin::*method)(Params...), const Args&... args) {
        const auto* list = static_cast<const PluginList*>(plugins);
        const std::uint32_t count = list->GetCount();
        for (std::uint32_t i = 0; i < count; ++i)
            (list->Get(i)->*method)(args...);
    }

private:
    PluginList* m_plugins;
};

} // namespace Vant
