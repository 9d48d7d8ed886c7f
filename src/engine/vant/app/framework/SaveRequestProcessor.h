#pragma once

#include <functional>

#include "engine/vant/app/msm/FrameworkEventBusFwd.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class SaveInterface;
struct StartSaveLoadRequest;
struct StartSaveStoreRequest;

// Performs every store and load of save containers, one at a time in arrival order, on its thread
// "SaveThread". Requests arrive as framework events (StartSaveStoreRequest, StartSaveLoadRequest);
// each is announced at once with a started event and, when its result is complete, with a
// completed event carrying the result, which the request's promise receives too. Failures of the
// save interface are values in those results, never exceptions.
class SaveRequestProcessor : public FrameworkEventNode {
public:
    // The save interface outlives the processor.
    explicit SaveRequestProcessor(SaveInterface& saves);
    // The save interface is asked for only when the first request arrives.
    explicit SaveRequestProcessor(std::function<SaveInterface&()> saves);
    // Stops the thread once the request being performed is done; requests still queued are dropped
    // and their promises abandoned.
    ~SaveRequestProcessor() override;
    SaveRequestProcessor(const SaveRequestProcessor&) = delete;
    SaveRequestProcessor& operator=(const SaveRequestProcessor&) = delete;

    // Once, after the bus is set: subscribes the two requests (when there is a bus) and starts the
    // thread (std::system_error when it cannot start).
    void Start();
    // Leaves the bus: requests are no longer taken and the thread posts no more events.
    void Detach();
    // Requests taken and not yet finished.
    std::size_t GetPendingCount() const;

    void OnStartSaveStoreRequest(StartSaveStoreRequest& request);
    void OnStartSaveLoadRequest(StartSaveLoadRequest& request);

private:
    struct Impl;
    struct SaveRequest;
    struct LoadRequest;

    void ThreadMain();
    void ProcessSave(SaveRequest& request);
    void ProcessLoad(LoadRequest& request);
    template <class E> void PostFromThread(E& event);

    UniquePtr<Impl> m_impl;
};

} // namespace Vant
