#include "engine/vant/app/framework/InitResourcesState.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsCrcFile.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"
#include "vuz/vant/vfs/VfsMountEntry.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"
#include "vuz/vant/vfs/VfsZipArchive.h"

namespace Vant {
namespace {

constexpr const char* kInitResourcesLocation = "engine/vant/app/framework/InitResourcesState";
constexpr std::uint32_t kInitResourcesWaitPeriod = 50000; // microseconds
constexpr const char* kInitResourcesOtherPlatforms[] = {"xbone", "xbscarlett", "ps4", "ps5"};

bool InitResourcesContains(UtfStringView text, const char* part) {
    return std::string_view(text.data(), text.size()).find(part) != std::string_view::npos;
}

UtfString InitResourcesPath(UtfStringView base, UtfStringView component) {
    UtfString path(base);
    PathUtils::Combine(path, component);
    PathUtils::ToNativeSeparators(path);
    return path;
}

// The names of the files directly in the folder, in listing order; none when it is missing.
Vector<UtfString> ListInitResourcesFiles(const UtfString& folder) {
    Vector<UtfString> names;
    std::error_code error;
    std::filesystem::directory_iterator it(std::string_view(folder.data(), folder.size()), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.emplace_back(it->path().filename().c_str());
    }
    return names;
}

} // namespace

InitResourcesState::InitResourcesState(Vfs* vfs, UtfStringView baseFolder,
                                       const Vector<InitResourcesLocation>& locations, FolderCallback folderCallback)
    : m_vfs(vfs), m_baseFolder(baseFolder), m_folderCallback(std::move(folderCallback)), m_locations(locations) {}

InitResourcesState::~InitResourcesState() = default;

bool InitResourcesState::IsPackForThisPlatform(UtfStringView fileName) {
    if (!InitResourcesContains(fileName, ".zip"))
        return false;
    if (InitResourcesContains(fileName, "win"))
        return true;
    for (const char* other : kInitResourcesOtherPlatforms) {
        if (InitResourcesContains(fileName, other))
            return false;
    }
    return true;
}

InitResourcesState::MountPlan InitResourcesState::PlanMounts(VfsLoadOrder order) const {
    MountPlan plan;
    Vector<PlannedMount> folders;
    Vector<PlannedMount> packs;
    for (const InitResourcesLocation& location : m_locations) {
        UtfString root;
        UtfString folder;
        if (location.kind == 1) {
            UtfString name(location.name);
            while (name.size() > 1 && PathUtils::IsSeparator(name[name.size() - 1]))
                name.resize(name.size() - 1);
            const UtfStringView fileName = PathUtils::GetFileName(name);
            root.assign(name.data(), name.size() - fileName.size());
            folder = UtfString(fileName);
        } else {
            root = m_baseFolder;
            folder = location.name;
        }

        for (const UtfString& candidate : {InitResourcesPath(root, folder), InitResourcesPath(root, folder + "_win")}) {
            if (PathUtils::IsDirectory(candidate.c_str()))
                folders.push_back({candidate, UtfString(), false});
        }

        const UtfString packsFolder = InitResourcesPath(InitResourcesPath(root, "packs/"), location.packsSubfolder);
        const Vector<UtfString> names = ListInitResourcesFiles(packsFolder);
        Vector<PlannedMount> locationPacks;
        for (const UtfString& name : names) {
            if (!IsPackForThisPlatform(name))
                continue;
            const UtfString crcName = UtfString(PathUtils::GetFileNameWithoutExtension(name)) + ".crc";
            PlannedMount pack{InitResourcesPath(packsFolder, name), UtfString(), true};
            if (std::find(names.begin(), names.end(), crcName) != names.end())
                pack.crcPath = InitResourcesPath(packsFolder, crcName);
            else
                plan.missingCrcFiles.push_back(crcName);
            locationPacks.push_back(std::move(pack));
        }
        std::sort(locationPacks.begin(), locationPacks.end(),
                  [](const PlannedMount& a, const PlannedMount& b) { return a.path < b.path; });
        packs.insert(packs.end(), locationPacks.begin(), locationPacks.end());
    }

    const bool useFolders = order != VfsLoadOrder::PackOnly;
    const bool usePacks = order != VfsLoadOrder::FsOnly;
    const bool foldersFirst = order == VfsLoadOrder::FsThenPack;
    if (useFolders && foldersFirst)
        plan.mounts.insert(plan.mounts.end(), folders.begin(), folders.end());
    if (usePacks)
        plan.mounts.insert(plan.mounts.end(), packs.begin(), packs.end());
    if (useFolders && !foldersFirst)
        plan.mounts.insert(plan.mounts.end(), folders.begin(), folders.end());
    return plan;
}

std::int32_t InitResourcesState::OnEnter() {
    ProfilerScope scope("OnEnter");
    const MountPlan plan = PlanMounts(GetConfiguredVfsLoadOrder());
    for (const UtfString& crcName : plan.missingCrcFiles) {
        VfsCrcFile::SetModified();
        Log(("Warning: missing #crc file: " + crcName).c_str(), kInitResourcesLocation);
    }

    Vector<VfsMountEntry> entries;
    for (const PlannedMount& mount : plan.mounts) {
        VfsMountEntry entry;
        if (mount.pack)
            entry.m_archive = MakeShared<VfsZipArchive>(GetAllocatorCore(), mount.path, mount.crcPath);
        else
            entry.m_archive = MakeShared<VfsNativeArchive>(GetAllocatorCore(), mount.path, m_folderCallback);
        entries.push_back(std::move(entry));
    }
    if (!entries.empty()) {
        ProfilerScope mountScope("Mount");
        Mount(entries);
    }
    return 0;
}

void InitResourcesState::OnUpdate(float) {
    if (!MayFinish())
        return;
    if (ResourceManager* manager = ResourceManager::GetInstance())
        manager->WaitForWorker(kInitResourcesWaitPeriod);
    SetRunState(kLeaving);
}

std::int32_t InitResourcesState::OnLeave() { return 0; }

bool InitResourcesState::MayFinish() const { return true; }

void InitResourcesState::Mount(const Vector<VfsMountEntry>& entries) {
    if (m_vfs)
        m_vfs->Mount(entries);
}

} // namespace Vant
