// XML into a tree over arbitrary bytes, and the tree back out as XML.
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderXml.h"
#include "vuz/vant/data/PTreeWriterXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vant::MemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.Seek(0, 0);
    Vant::PTree tree;
    if (Vant::PTreeReaderXml::Read(stream, tree)) {
        Vant::MemoryStream out;
        Vant::PTreeWriterXml(tree, out);
    }
    return 0;
}
