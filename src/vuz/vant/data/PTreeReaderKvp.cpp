#include "vuz/vant/data/PTreeReaderKvp.h"

#include <tuple>
#include <utility>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

namespace {

template <class TTree> class TreeBuilder final : public KvpParser::Builder {
public:
    explicit TreeBuilder(TTree& root) { m_stack.push_back(&root); }

    // Key and value are moved in, not copied.
    void AddEntry(UtfString&& key, UtfString&& value) override {
        // Built in place: a node made aside and moved in costs a construction and a destruction more.
        m_last =
            &m_stack.back()
                 ->GetChildren()
                 .emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)), std::forward_as_tuple())
                 .second;
        m_last->GetValue().swap(value);
    }
    void OpenBlock() override { m_stack.push_back(m_last); }
    void CloseBlock() override {
        m_stack.pop_back();
        m_last = nullptr;
    }

private:
    // Children stay where they are while siblings are added, so the pointers hold.
    Vector<TTree*> m_stack;
    TTree* m_last = nullptr;
};

} // namespace

template <class TTree> bool PTreeReaderKvp<TTree>::Read(SeekableStream& stream) {
    return m_tree != nullptr && Read(stream, *m_tree);
}

template <class TTree> bool PTreeReaderKvp<TTree>::Read(SeekableStream& stream, TTree& tree) {
    TreeBuilder<TTree> builder(tree);
    return m_parser.Parse(stream, builder);
}

template <class TTree> bool PTreeReaderKvp<TTree>::Read(SeekableStream& stream, TTree& tree, std::uint32_t options) {
    m_parser.SetOptions(options);
    return Read(stream, tree);
}

template class PTreeReaderKvp<PTree>;

bool ReadKvpText(UtfStringView text, UtfStringView source, PTree& tree) {
    MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    PTreeReaderKvp<PTree> reader;
    reader.SetSourceName(source);
    return reader.Read(stream, tree);
}

} // namespace Vant
