// Any bytes as a zip archive: opening and reading every entry, whole and at offsets, must never
// read outside the input nor allocate beyond what the input can justify.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/vfs/VfsResult.h"
#include "vuz/vant/vfs/VfsZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto source = std::make_unique<Vant::MemoryStream>();
    source->Write(data, static_cast<std::int64_t>(size));
    Vant::VfsZipArchive zip(std::move(source), "fuzz.zip", "");
    if (!zip.Open().Succeeded())
        return 0;
    const Vant::VfsPathIndex& index = zip.GetIndex();
    Vant::MemoryStream stream;
    std::uint8_t buffer[512];
    for (std::size_t i = 0; i < index.GetCount() && i < 64; ++i) {
        const Vant::UtfString path = index.GetPath(i);
        zip.ReadFile(path, stream);
        Vant::VfsReadResult read;
        zip.ReadAt(read, path, buffer, sizeof(buffer), 100);
        zip.ReadAt(read, path, buffer, sizeof(buffer), 0);
        zip.ReadAt(read, path, buffer, 7, index.GetInfo(i).m_size - 1);
    }
    return 0;
}
