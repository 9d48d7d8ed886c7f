#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/vfs/VfsZipArchive.h"

namespace VfsTest {

// A fresh folder under the test area for one test.
inline std::string MakeFolder() { return MakeTestFolder("vant_vfs"); }

inline void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

inline std::string ToString(Vant::MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

inline std::unique_ptr<Vant::VfsZipArchive> ZipInMemory(const std::string& bytes, const char* crcPath = "") {
    auto stream = std::make_unique<Vant::MemoryStream>();
    stream->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return std::make_unique<Vant::VfsZipArchive>(std::move(stream), "test.zip", crcPath);
}

// A file's content of the given size that differs at every position from its neighbours'.
inline std::string Pattern(std::size_t size, unsigned seed) {
    std::string data(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : data) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return data;
}

} // namespace VfsTest
