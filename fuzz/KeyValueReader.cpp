// The key/value reader over arbitrary bytes, in every mode: block after block it must reach the
// end of its input, and what the writer makes of a tree must read back as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/data/PTreeWriterKvp.h"
#include "vuz/vant/data/tests/TreeCompare.h"

namespace {

Vant::MemoryStream StreamOf(const void* data, std::size_t size) {
    Vant::MemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.Seek(0, 0);
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Reader = Vant::PTreeReaderKvp<Vant::PTree>;
    const std::uint32_t modes[] = {0, Reader::kComments, Reader::kWholeStream,
                                   Reader::kComments | Reader::kWholeStream};
    for (std::uint32_t options : modes) {
        Vant::MemoryStream stream = StreamOf(data, size);
        Reader reader(options);
        std::int64_t calls = 0;
        while (stream.Tell() < stream.GetSize()) {
            std::int64_t before = stream.Tell();
            Vant::PTree tree;
            reader.Read(stream, tree);
            if (stream.Tell() <= before || ++calls > static_cast<std::int64_t>(size))
                std::abort();

            Vant::UtfString text;
            Vant::PTreeWriterKvp::Write(tree, text);
            Vant::MemoryStream again = StreamOf(text.data(), text.size());
            Vant::PTree copy;
            Reader whole(Reader::kComments | Reader::kWholeStream);
            if (!whole.Read(again, copy) || !VantTest::SameTree(tree, copy))
                std::abort();
        }
    }
    return 0;
}
