#include "engine/vant/app/framework/SaveRequestProcessor.h"

#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/vant/app/framework/SaveEvents.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/Stopwatch.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {
namespace {

constexpr const char* kSaveProcessorLocation = "engine/vant/app/framework/save/SaveRequestProcessor";
constexpr int kSaveProcessorMode = 2;

// A future that throws (a broken promise, a store function that threw) is a failed save, not a
// reason to end the program.
SaveError SaveErrorOfException(std::exception_ptr exception) {
    UtfString message("save request failed: ");
    try {
        std::rethrow_exception(std::move(exception));
    } catch (const std::exception& error) {
        message += error.what();
    } catch (...) {
        message += "unknown error";
    }
    return SaveError(SaveError::kFileOperation, message);
}

void LogSaveDuration(const char* label, float seconds) {
    if (!IsLoggingEnabled())
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%s%g", label, static_cast<double>(seconds));
    Log(text, kSaveProcessorLocation);
}

// A promise that a requester reused for a second request is already fulfilled: the second result
// then reaches only the completed event.
template <class T, class V> void FulfilSavePromise(const SharedPtr<boost::promise<T>>& promise, V&& value) {
    if (!promise)
        return;
    try {
        promise->set_value(std::forward<V>(value));
    } catch (const boost::future_error&) {
        Log("[WARNING] a save request's promise was already fulfilled", kSaveProcessorLocation);
    }
}

} // namespace

struct SaveRequestProcessor::SaveRequest {
    SaveStoreFunction store;
    UtfString name;
    SaveParams params;
    boost::shared_future<SavePackage> package;
    SaveStoreResult result;
    SaveStorePromise promise;
};

struct SaveRequestProcessor::LoadRequest {
    UtfString name;
    SaveParams params;
    boost::shared_future<SaveLoadResult> result;
    SaveLoadPromise promise;
};

struct SaveRequestProcessor::Impl {
    explicit Impl(std::function<SaveInterface&()> getSaves) : getSaves(std::move(getSaves)) {}

    SaveInterface& Saves() {
        std::call_once(savesOnce, [this] { saves = &getSaves(); });
        return *saves;
    }

    std::function<SaveInterface&()> getSaves;
    std::once_flag savesOnce;
    SaveInterface* saves = nullptr;
    bool stop = false;
    std::thread thread;
    // Oldest first; the front one is being performed. Pointers, so that the one being performed
    // stays put while others are pushed.
    mutable std::mutex queueMutex;
    Deque<UniquePtr<Variant<SaveRequest, LoadRequest>>> queue;
    std::mutex wakeMutex;
    std::condition_variable wake;
    // Taken by the thread around each post and by Detach, so that nothing is posted on a bus that
    // the processor has left.
    std::mutex busMutex;

    void PushAndWake(UniquePtr<Variant<SaveRequest, LoadRequest>> request) {
        {
            std::lock_guard<std::mutex> guard(queueMutex);
            queue.push_back(std::move(request));
        }
        std::lock_guard<std::mutex> guard(wakeMutex);
        wake.notify_one();
    }
};

SaveRequestProcessor::SaveRequestProcessor(SaveInterface& saves)
    : SaveRequestProcessor([&saves]() -> SaveInterface& { return saves; }) {}

SaveRequestProcessor::SaveRequestProcessor(std::function<SaveInterface&()> saves)
    : m_impl(MakeUnique<Impl>(GetAllocatorCore(), std::move(saves))) {}

SaveRequestProcessor::~SaveRequestProcessor() {
    {
        std::lock_guard<std::mutex> guard(m_impl->wakeMutex);
        m_impl->stop = true;
        m_impl->wake.notify_all();
    }
    if (m_impl->thread.joinable())
        m_impl->thread.join();
    m_impl->queue.clear();
    Detach();
}

void SaveRequestProcessor::Start() {
    if (m_impl->thread.joinable())
        return;
    if (GetBus()) {
        Subscribe<StartSaveStoreRequest>(this, &SaveRequestProcessor::OnStartSaveStoreRequest);
        Subscribe<StartSaveLoadRequest>(this, &SaveRequestProcessor::OnStartSaveLoadRequest);
    }
    m_impl->thread = std::thread([this] { ThreadMain(); });
}

void SaveRequestProcessor::Detach() {
    std::lock_guard<std::mutex> guard(m_impl->busMutex);
    UnsubscribeAll();
}

std::size_t SaveRequestProcessor::GetPendingCount() const {
    std::lock_guard<std::mutex> guard(m_impl->queueMutex);
    return m_impl->queue.size();
}

void SaveRequestProcessor::OnStartSaveStoreRequest(StartSaveStoreRequest& request) {
    auto entry = MakeUnique<Variant<SaveRequest, LoadRequest>>(GetAllocatorCore());
    SaveRequest& save = entry->Emplace<SaveRequest>();
    save.package = std::move(request.m_package);
    if (request.m_hasStoreFunction && request.m_storeFunction) {
        save.store = request.m_storeFunction;
    } else {
        SaveInterface* saves = &m_impl->Saves();
        save.store = [saves](const UtfString& name, const SavePackage& package, const SaveParams& params) {
            // A package that only removes files must not wipe the container: only a package with
            // nothing to write and nothing to remove stands for the container without package.
            if (package.GetStreamCount() > 0 || !package.GetRemovedNames().empty())
                return saves->Store(name, package, kSaveProcessorMode, params);
            return saves->DeleteContainer(name, params);
        };
    }
    save.name = request.m_name;
    save.params = request.m_params;
    save.promise = request.m_promise;
    m_impl->PushAndWake(std::move(entry));

    SaveStoreStartedEvent started{request.m_name};
    if (FrameworkEventBus* bus = GetBus())
        bus->Post<SaveStoreStartedEvent>(FrameworkNullBusAddress(), &started, 1);
}

void SaveRequestProcessor::OnStartSaveLoadRequest(StartSaveLoadRequest& request) {
    auto entry = MakeUnique<Variant<SaveRequest, LoadRequest>>(GetAllocatorCore());
    LoadRequest& load = entry->Emplace<LoadRequest>();
    load.name = request.m_name;
    load.params = request.m_params;
    load.promise = request.m_promise;
    m_impl->PushAndWake(std::move(entry));

    SaveLoadStartedEvent started{request.m_name};
    if (FrameworkEventBus* bus = GetBus())
        bus->Post<SaveLoadStartedEvent>(FrameworkNullBusAddress(), &started, 1);
}

void SaveRequestProcessor::ThreadMain() {
    SetThreadName("SaveThread");
    Impl& impl = *m_impl;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(impl.wakeMutex);
            if (impl.stop)
                return;
        }
        Variant<SaveRequest, LoadRequest>* front = nullptr;
        {
            std::lock_guard<std::mutex> guard(impl.queueMutex);
            if (!impl.queue.empty())
                front = impl.queue.front().get();
        }
        if (front) {
            if (SaveRequest* save = front->GetIf<SaveRequest>())
                ProcessSave(*save);
            else if (LoadRequest* load = front->GetIf<LoadRequest>())
                ProcessLoad(*load);
            std::lock_guard<std::mutex> guard(impl.queueMutex);
            impl.queue.pop_front();
        }
        std::unique_lock<std::mutex> lock(impl.wakeMutex);
        impl.wake.wait(lock, [&impl] {
            std::lock_guard<std::mutex> guard(impl.queueMutex);
            return impl.stop || !impl.queue.empty();
        });
    }
}

template <class E> void SaveRequestProcessor::PostFromThread(E& event) {
    std::lock_guard<std::mutex> guard(m_impl->busMutex);
    if (FrameworkEventBus* bus = GetBus())
        bus->template Post<E>(FrameworkNullBusAddress(), &event, 1);
}

void SaveRequestProcessor::ProcessSave(SaveRequest& request) {
    Stopwatch timer;
    timer.Start();
    // The package may still be in preparation; the store waits for it and for the store's result,
    // so that the next request starts only after this one is complete.
    try {
        const SavePackage& package = request.package.get();
        boost::future<SaveStoreResult> stored = request.store(request.name, package, request.params);
        request.result = stored.get();
    } catch (...) {
        request.result = SaveErrorOfException(std::current_exception());
    }
    FulfilSavePromise(request.promise, request.result);
    timer.Stop();
    LogSaveDuration("Save took : ", timer.GetElapsedSeconds());

    SaveStoreCompletedEvent completed{request.name, request.result};
    PostFromThread(completed);
}

void SaveRequestProcessor::ProcessLoad(LoadRequest& request) {
    Stopwatch timer;
    timer.Start();
    SaveLoadResult result;
    try {
        result = m_impl->Saves().Load(request.name, kSaveProcessorMode, request.params).get();
    } catch (...) {
        result = SaveErrorOfException(std::current_exception());
    }
    boost::promise<SaveLoadResult> shared;
    request.result = shared.get_future().share();
    shared.set_value(result);
    FulfilSavePromise(request.promise, std::move(result));
    timer.Stop();
    LogSaveDuration("Load took : ", timer.GetElapsedSeconds());

    SaveLoadCompletedEvent completed{request.name, request.result, request.params.m_user};
    PostFromThread(completed);
}

} // namespace Vant
