#include "vuz/vant/save/SaveFolderProvider.h"

#include <exception>
#include <memory>
#include <utility>

#include <boost/thread/future.hpp>

#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/UserFolder.h"
#include "vuz/vant/save/SaveFileSystemPosix.h"
#include "vuz/vant/save/SaveFolder.h"
#include "vuz/vant/save/SaveWorker.h"

namespace Vant {

SaveFolderProvider::SaveFolderProvider(UtfStringView root, SaveFileSystem* files)
    : m_folder(std::make_unique<SaveFolder>(root, files ? *files : SaveFileSystemPosix::GetInstance())),
      m_worker(std::make_unique<SaveWorker>("SaveFolder")) {}

SaveFolderProvider::~SaveFolderProvider() {
    // Joins the thread after the queue ran dry, before the folder goes.
    m_worker.reset();
}

UtfString SaveFolderProvider::GetDefaultRoot() {
    UtfString root(GetUserFolder());
    PathUtils::Combine(root, "saves");
    return root;
}

template <class Result, class Operation> boost::future<Result> SaveFolderProvider::Run(Operation operation) {
    auto promise = std::make_shared<boost::promise<Result>>();
    boost::future<Result> future = promise->get_future();
    m_worker->Post([promise, operation = std::move(operation)]() mutable {
        // Failures are answers, never exceptions, even when memory runs out on the way.
        Result result;
        try {
            result = operation();
        } catch (const std::exception& exception) {
            result = SaveError(SaveError::kFileOperation, exception.what());
        } catch (...) {
            result = SaveError(SaveError::kFileOperation, "Unknown failure");
        }
        promise->set_value(std::move(result));
    });
    return future;
}

boost::future<SaveLoadResult> SaveFolderProvider::Load(const UtfString& container, int /*kind*/,
                                                       const SaveParams& params, const SaveStreamFilter& filter) {
    return Run<SaveLoadResult>(
        [folder = m_folder.get(), container, params, filter] { return folder->Load(container, params, filter); });
}

boost::future<SaveEnumerateResult> SaveFolderProvider::Enumerate(const SaveParams& params) {
    return Run<SaveEnumerateResult>([folder = m_folder.get(), params] { return folder->Enumerate(params); });
}

boost::future<SaveStoreResult> SaveFolderProvider::Store(const UtfString& container, const SavePackage& package,
                                                         int /*kind*/, const SaveParams& params) {
    return Run<SaveStoreResult>(
        [folder = m_folder.get(), container, package, params] { return folder->Store(container, package, params); });
}

boost::future<SaveStoreResult> SaveFolderProvider::DeleteContainer(const UtfString& container,
                                                                   const SaveParams& params) {
    return Run<SaveStoreResult>(
        [folder = m_folder.get(), container, params] { return folder->DeleteContainer(container, params); });
}

} // namespace Vant
