#pragma once

#include <memory>

#include "vuz/vant/save/SaveInterface.h"

namespace Vant {

class SaveFileSystem;
class SaveFolder;
class SaveWorker;

// Saves in a folder of the local disk, with one backup generation (see SaveFolder). Operations run
// in request order on the provider's own thread.
class SaveFolderProvider : public SaveInterface {
public:
    // The file operations default to the POSIX ones; a given one must outlive the provider.
    explicit SaveFolderProvider(UtfStringView root, SaveFileSystem* files = nullptr);
    // Finishes every operation already requested.
    ~SaveFolderProvider() override;

    // GetUserFolder()/saves.
    static UtfString GetDefaultRoot();

    using SaveInterface::Load;
    boost::future<SaveLoadResult> Load(const UtfString& container, int kind, const SaveParams& params,
                                       const SaveStreamFilter& filter) override;
    boost::future<SaveEnumerateResult> Enumerate(const SaveParams& params) override;
    boost::future<SaveStoreResult> Store(const UtfString& container, const SavePackage& package, int kind,
                                         const SaveParams& params) override;
    boost::future<SaveStoreResult> DeleteContainer(const UtfString& container, const SaveParams& params) override;

private:
    template <class Result, class Operation> boost::future<Result> Run(Operation operation);

    std::unique_ptr<SaveFolder> m_folder;
    // Last: it finishes its queue while the folder still exists.
    std::unique_ptr<SaveWorker> m_worker;
};

} // namespace Vant
