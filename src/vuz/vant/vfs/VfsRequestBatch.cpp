#include "vuz/vant/vfs/VfsRequestBatch.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {

struct VfsRequestBatch::Request {
    SuccessCallback m_success;
    FailureCallback m_failure;
    std::shared_ptr<MemoryStream> m_stream = std::make_shared<MemoryStream>();
    std::atomic<bool> m_done{false};
    VfsResult m_result;
};

VfsRequestBatch::VfsRequestBatch(Vfs& vfs) : m_vfs(vfs) {}

VfsRequestBatch::~VfsRequestBatch() {
    for (auto& request : m_requests)
        WaitFor(*request);
}

void VfsRequestBatch::Add(UtfStringView path, SuccessCallback success, FailureCallback failure) {
    auto request = std::make_unique<Request>();
    request->m_success = std::move(success);
    request->m_failure = std::move(failure);
    Request* raw = request.get();
    m_requests.push_back(std::move(request));
    m_vfs.ReadAsync(path, *raw->m_stream, [raw](const VfsReadResult& result) {
        raw->m_result = result.GetResult();
        raw->m_done.store(true, std::memory_order_release);
    });
}

void VfsRequestBatch::WaitFor(Request& request) {
    while (!request.m_done.load(std::memory_order_acquire)) {
        if (m_vfs.IsVfsThread())
            m_vfs.Pump();
        else
            std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::microseconds(300));
    }
}

void VfsRequestBatch::WaitAll() {
    Vector<std::unique_ptr<Request>> requests;
    requests.swap(m_requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        Request& request = *requests[i];
        WaitFor(request);
        try {
            if (request.m_result.Succeeded()) {
                request.m_stream->Seek(0, 0);
                request.m_success(*request.m_stream);
            } else {
                request.m_failure(request.m_result);
            }
        } catch (...) {
            // The reads not handled yet stay with the batch, which waits for them.
            for (std::size_t j = i + 1; j < requests.size(); ++j)
                m_requests.push_back(std::move(requests[j]));
            throw;
        }
    }
}

} // namespace Vant
