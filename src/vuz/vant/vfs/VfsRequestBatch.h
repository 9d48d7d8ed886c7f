#pragma once

#include <functional>
#include <memory>

#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Vant {

class MemoryStream;
class Vfs;

// Whole-file reads that one loading step gathers and then waits for together. The callbacks run
// on the waiting thread, in the order the reads were added.
class VfsRequestBatch {
public:
    using SuccessCallback = std::function<void(MemoryStream& stream)>;
    using FailureCallback = std::function<void(const VfsResult& result)>;

    explicit VfsRequestBatch(Vfs& vfs);
    // Waits for reads still in flight (their callbacks do not run).
    ~VfsRequestBatch();
    VfsRequestBatch(const VfsRequestBatch&) = delete;
    VfsRequestBatch& operator=(const VfsRequestBatch&) = delete;

    // Queues the read at once.
    void Add(UtfStringView path, SuccessCallback success, FailureCallback failure);
    // Waits for each read in turn and calls its success callback with the stream at position 0,
    // or its failure callback. Handled reads leave the batch. An empty callback throws
    // std::bad_function_call.
    void WaitAll();
    std::size_t GetCount() const { return m_requests.size(); }

private:
    struct Request;
    void WaitFor(Request& request);

    Vfs& m_vfs;
    Vector<std::unique_ptr<Request>> m_requests;
};

// The names other callers know the batch by.
using VfsReadBatch = VfsRequestBatch;
using VfsFileLoader = VfsRequestBatch;

} // namespace Vant
