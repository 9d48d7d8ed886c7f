#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/thread/future.hpp>

#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/save/SaveFileSystemPosix.h"
#include "vuz/vant/save/SaveInterface.h"

namespace SaveTest {

// Stream name to bytes: a whole container as the tests compare it.
using Contents = std::map<std::string, std::string>;

// A fresh folder under the test area, removed with everything in it when the test ends.
inline std::string MakeFolder() {
    struct Folders {
        std::vector<std::string> m_paths;
        ~Folders() {
            for (const std::string& path : m_paths) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    };
    static Folders made;
    std::string folder = MakeTestFolder("vant_save");
    if (folder.find("vant_save_") == std::string::npos)
        ADD_FAILURE() << "cannot make a test folder under " << folder;
    else
        made.m_paths.push_back(folder);
    return folder;
}

inline void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Bytes that differ from those of any other seed, zeros included.
inline std::string Pattern(std::size_t size, unsigned seed) {
    std::string data(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        data[i] = (i % 7 == 3) ? '\0' : static_cast<char>(x >> 24);
    }
    return data;
}

inline Vant::SavePackage MakePackage(const Contents& streams, const std::vector<std::string>& removed = {}) {
    Vant::SavePackage package;
    for (const auto& [name, bytes] : streams)
        package.GetOrCreateStream(name.c_str())->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    for (const std::string& name : removed)
        package.RemoveStream(name.c_str());
    return package;
}

inline Contents ToContents(const Vant::SavePackage& package) {
    Contents contents;
    for (const Vant::SavePackage::StreamPtr& stream : package.GetStreams()) {
        const auto& name = stream->GetName();
        contents[std::string(name.data(), name.size())] =
            std::string(reinterpret_cast<const char*>(stream->GetData()), static_cast<std::size_t>(stream->GetSize()));
    }
    return contents;
}

inline Vant::SaveParams Prefixed(const char* prefix) {
    Vant::SaveParams params;
    params.SetOption(Vant::kSaveOptionPathPrefix, prefix);
    return params;
}

inline std::string Describe(const Vant::SaveError& error) {
    return "code " + std::to_string(error.m_code) + " native " + std::to_string(error.m_nativeCode) + ": " +
           error.m_message.c_str();
}

// The container's streams, or a test failure and an empty map.
inline Contents LoadContents(Vant::SaveInterface& provider, const char* container,
                             const Vant::SaveParams& params = Vant::SaveParams()) {
    Vant::SaveLoadResult result = provider.Load(container, 2, params).get();
    if (const Vant::SaveError* error = result.GetIf<Vant::SaveError>()) {
        ADD_FAILURE() << "load of " << container << " failed: " << Describe(*error);
        return {};
    }
    EXPECT_EQ(result.GetIndex(), 2);
    return result.GetIf<Vant::SavePackage>() ? ToContents(*result.GetIf<Vant::SavePackage>()) : Contents();
}

inline void StoreOrFail(Vant::SaveInterface& provider, const char* container, const Vant::SavePackage& package,
                        const Vant::SaveParams& params = Vant::SaveParams()) {
    Vant::SaveStoreResult result = provider.Store(container, package, 2, params).get();
    if (result)
        ADD_FAILURE() << "store of " << container << " failed: " << Describe(*result);
}

// The real file operations, with one fault armed at the nth operation that changes the disk, and a
// record of every such operation. A crash makes that operation and every later one fail, as if the
// process had died there: nothing more reaches the disk.
//
// Syncs are recorded, not performed (a test process never loses power), which keeps the many cut
// stores quick. The record audits the order that makes a store survive power loss: a file is synced
// before it is renamed, and a manifest replaces the old one only once the renames before it are synced.
class FaultySaveFileSystem : public Vant::SaveFileSystem {
public:
    enum class Mode { kFail, kCrash };
    struct Operation {
        std::string m_kind;
        std::string m_path;
        std::size_t m_size = 0;
    };

    // `operation` counts from 1 over the operations recorded from now on; a write lets
    // `bytesThrough` bytes reach the file before it fails.
    void Arm(int operation, Mode mode, int error = EIO, std::size_t bytesThrough = 0) {
        m_armed = m_count + operation;
        m_mode = mode;
        m_error = error;
        m_bytesThrough = bytesThrough;
    }
    // The next operation of that kind ("open" for reading, or any kind the log shows) fails once.
    void FailNext(const char* kind, int error) {
        m_failKind = kind;
        m_error = error;
    }
    const std::vector<Operation>& GetLog() const { return m_log; }
    bool HasCrashed() const { return m_crashed; }
    const std::vector<std::string>& GetViolations() const { return m_violations; }
    const std::set<std::string>& GetUnsyncedFolders() const { return m_pendingFolders; }

    int Stat(const char* path, FileInfo& info) override { return m_crashed ? EIO : Real().Stat(path, info); }
    int List(const char* path, Vant::Vector<DirectoryEntry>& entries) override {
        return m_crashed ? EIO : Real().List(path, entries);
    }
    int OpenRead(const char* path, int& file) override {
        if (m_crashed)
            return EIO;
        if (m_failKind == "open") {
            m_failKind.clear();
            return m_error;
        }
        return Real().OpenRead(path, file);
    }
    int Read(int file, void* buffer, std::size_t size, std::size_t& read) override {
        read = 0;
        return m_crashed ? EIO : Real().Read(file, buffer, size, read);
    }
    int Create(const char* path, int& file) override {
        if (int error = Gate("create", path))
            return error;
        const int error = Real().Create(path, file);
        if (error == 0)
            m_open[file] = {path, false};
        return error;
    }
    int Write(int file, const void* data, std::size_t size) override {
        const std::string path = m_open.count(file) ? m_open[file].m_path : std::string();
        if (int error = Gate("write", path, size)) {
            if (m_fired && m_bytesThrough > 0) {
                Real().Write(file, data, std::min(size, m_bytesThrough));
                m_open[file].m_dirty = true;
            }
            return error;
        }
        m_open[file].m_dirty = true;
        return Real().Write(file, data, size);
    }
    int Sync(int file) override {
        if (int error = Gate("sync", m_open[file].m_path))
            return error;
        m_open[file].m_dirty = false;
        return 0;
    }
    int Close(int file) override {
        auto found = m_open.find(file);
        if (found == m_open.end())
            return Real().Close(file);
        const OpenFile closing = found->second;
        m_open.erase(found);
        if (closing.m_dirty)
            m_unsyncedFiles.insert(closing.m_path);
        else
            m_unsyncedFiles.erase(closing.m_path);
        const int gate = Gate("close", closing.m_path);
        const int error = Real().Close(file);
        return gate != 0 ? gate : error;
    }
    int SyncDirectory(const char* path) override {
        if (int error = Gate("syncdir", path))
            return error;
        m_pendingFolders.erase(path);
        return 0;
    }
    int Rename(const char* from, const char* to) override {
        if (int error = Gate("rename", to))
            return error;
        if (m_unsyncedFiles.count(from))
            m_violations.push_back(std::string("renamed before its bytes were synced: ") + from);
        if (BaseName(to) == ".manifest" && !m_pendingFolders.empty())
            m_violations.push_back(std::string("manifest ") + to + " replaced before the renames in " +
                                   *m_pendingFolders.begin() + " were synced");
        m_unsyncedFiles.erase(from);
        m_pendingFolders.insert(Folder(from));
        m_pendingFolders.insert(Folder(to));
        return Real().Rename(from, to);
    }
    int Unlink(const char* path) override {
        if (int error = Gate("unlink", path))
            return error;
        return Real().Unlink(path);
    }
    int MakeDirectory(const char* path) override {
        if (int error = Gate("mkdir", path))
            return error;
        return Real().MakeDirectory(path);
    }
    int RemoveDirectory(const char* path) override {
        if (int error = Gate("rmdir", path))
            return error;
        return Real().RemoveDirectory(path);
    }

private:
    struct OpenFile {
        std::string m_path;
        bool m_dirty = false;
    };

    static Vant::SaveFileSystemPosix& Real() { return Vant::SaveFileSystemPosix::GetInstance(); }
    static std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }
    static std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    int Gate(const char* kind, const std::string& path, std::size_t size = 0) {
        m_fired = false;
        if (m_crashed)
            return EIO;
        if (m_failKind == kind) {
            m_failKind.clear();
            m_fired = true;
            return m_error;
        }
        m_log.push_back({kind, path, size});
        ++m_count;
        if (m_count != m_armed)
            return 0;
        if (m_mode == Mode::kCrash)
            m_crashed = true;
        m_fired = true;
        return m_error;
    }

    std::vector<Operation> m_log;
    int m_count = 0;
    int m_armed = 0;
    Mode m_mode = Mode::kFail;
    int m_error = EIO;
    std::size_t m_bytesThrough = 0;
    bool m_crashed = false;
    bool m_fired = false;
    std::string m_failKind;
    std::map<int, OpenFile> m_open;
    std::set<std::string> m_unsyncedFiles;
    std::set<std::string> m_pendingFolders;
    std::vector<std::string> m_violations;
};

} // namespace SaveTest
