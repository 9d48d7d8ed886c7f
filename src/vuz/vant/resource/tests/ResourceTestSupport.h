#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/resource/ResourceImpl.h"
#include "vuz/vant/resource/ResourceManagerListener.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace ResourceTest {

using Vant::Resource;
using Vant::SharedPtr;
using Vant::UtfStringView;

inline std::string ThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// Order of finished loads across the whole process.
inline std::atomic<std::uint64_t>& LoadClock() {
    static std::atomic<std::uint64_t> clock{0};
    return clock;
}

class TestResource : public Vant::ResourceImpl<TestResource> {
public:
    using ResourceImpl::ResourceImpl;

    std::string m_text;        // what Parse read
    std::string m_loadedBytes; // what Load was given
    std::atomic<int> m_loads{0};
    std::atomic<int> m_unloads{0};
    std::atomic<std::uint64_t> m_loadedAt{0};
};

class OtherResource : public Vant::ResourceImpl<OtherResource> {
public:
    using ResourceImpl::ResourceImpl;
};

inline SharedPtr<TestResource> MakeTestResource(const char* name) {
    return Vant::MakeShared<TestResource>(Vant::GetAllocatorCore(), UtfStringView(name));
}

inline std::string ReadAll(Vant::SeekableStream& stream) {
    std::string text(static_cast<std::size_t>(stream.GetSize() - stream.Tell()), '\0');
    stream.Read(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

// A plugin of TestResource over text files named by their path. A file reading "throw" makes
// Parse throw, one reading "fail" makes it refuse; a resource whose name holds "badload" fails
// to load.
class TextPlugin : public Vant::ResourcePlugin {
public:
    // Paths in the order their parses began, shared by several plugins.
    struct ParseLog {
        std::mutex m_mutex;
        std::vector<std::string> m_paths;
    };

    // The resources are TestResources whatever type the plugin is registered for.
    explicit TextPlugin(std::uint32_t flags, Vant::TypeHash type = TestResource::GetStaticType(),
                        ParseLog* log = nullptr)
        : ResourcePlugin(type, flags), m_log(log) {}

    bool Parse(Vant::SeekableStream& stream, UtfStringView path, bool reparse) override {
        const int inFlight = ++m_inFlight;
        for (int seen = m_mostInFlight; seen < inFlight && !m_mostInFlight.compare_exchange_weak(seen, inFlight);) {
        }
        const std::string text = ReadAll(stream);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_parsed.push_back(std::string(path.data(), path.size()));
        }
        if (m_log) {
            std::lock_guard<std::mutex> lock(m_log->m_mutex);
            m_log->m_paths.push_back(std::string(path.data(), path.size()));
        }
        // Long enough for other workers to come in while this parse runs.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        --m_inFlight;
        if (text == "throw")
            throw std::runtime_error("bad file");
        if (text == "fail")
            return false;
        SharedPtr<TestResource> resource = Vant::MakeShared<TestResource>(Vant::GetAllocatorCore(), path);
        resource->m_text = text;
        SharedPtr<Resource> previous = reparse ? FindResource(resource->GetNameHash()) : SharedPtr<Resource>();
        if (previous)
            ReplaceResource(previous, resource);
        else
            AddResource(resource, path);
        return true;
    }

    bool Load(const SharedPtr<Resource>& resource, Vant::SeekableStream* stream) override {
        auto* test = static_cast<TestResource*>(resource.get());
        if (stream)
            test->m_loadedBytes = ReadAll(*stream);
        if (m_onLoad)
            m_onLoad(resource);
        ++test->m_loads;
        test->m_loadedAt = ++LoadClock();
        return test->GetName().find("badload") == Vant::UtfString::npos;
    }

    void Unload(const SharedPtr<Resource>& resource) override {
        ++static_cast<TestResource*>(resource.get())->m_unloads;
    }

    std::vector<std::string> Parsed() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_parsed;
    }

    std::function<void(const SharedPtr<Resource>&)> m_onLoad;
    // The most parses that ran at once.
    std::atomic<int> m_mostInFlight{0};

private:
    ParseLog* m_log;
    std::mutex m_mutex;
    std::vector<std::string> m_parsed;
    std::atomic<int> m_inFlight{0};
};

// Records "added a", "replaced a", "removed a", "loaded a", and the thread of each post-process.
class RecordingListener : public Vant::ResourceManagerListener {
public:
    void OnResourceAdded(const SharedPtr<Resource>& resource) override { Record("added", *resource); }
    void OnResourceReplaced(const SharedPtr<Resource>&, const SharedPtr<Resource>& replacement) override {
        Record("replaced", *replacement);
    }
    void OnResourceRemoved(const SharedPtr<Resource>& resource) override { Record("removed", *resource); }
    void OnResourceLoaded(const SharedPtr<Resource>& resource) override {
        Record("loaded", *resource);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loadThreads.push_back(ThreadName());
    }

    int Count(const std::string& event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events[event];
    }
    std::vector<std::string> LoadThreads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_loadThreads;
    }

private:
    void Record(const char* kind, const Resource& resource) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_events[std::string(kind) + " " + resource.GetName().c_str()];
    }

    std::mutex m_mutex;
    std::map<std::string, int> m_events;
    std::vector<std::string> m_loadThreads;
};

// Polls until the condition holds; false after the bound.
template <class Condition> bool WaitUntil(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::string MakeFolder() { return MakeTestFolder("vant_resource"); }

inline void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Gives a file new content in one step (a rename over it), so that the file system reports one
// change and never a half-written file.
inline void ReplaceFile(const std::string& path, const std::string& data) {
    WriteFile(path + ".part", data);
    std::rename((path + ".part").c_str(), path.c_str());
}

} // namespace ResourceTest
