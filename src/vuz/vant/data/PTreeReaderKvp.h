#pragma once

#include <cstdint>

#include "vuz/vant/data/KvpParser.h"

namespace Vant {

class SeekableStream;

// Reads the key/value text syntax (see KvpParser) into a tree, appending to what the tree holds.
// Read one file with one reader: a read that resumes where the previous one stopped carries on
// its line count and open conditions.
template <class TTree> class PTreeReaderKvp {
public:
    static constexpr std::uint32_t kComments = KvpParser::kComments;
    static constexpr std::uint32_t kWholeStream = KvpParser::kWholeStream;

    explicit PTreeReaderKvp(std::uint32_t options = 0) : m_parser(options) {}
    explicit PTreeReaderKvp(TTree& tree, std::uint32_t options = 0) : m_parser(options), m_tree(&tree) {}

    // Into the tree given at construction; false without one.
    bool Read(SeekableStream& stream);
    // False when the text had errors (each is logged with its line); what could be read is kept.
    bool Read(SeekableStream& stream, TTree& tree);
    bool Read(SeekableStream& stream, TTree& tree, std::uint32_t options);

    void SetSourceName(UtfStringView name) { m_parser.SetSourceName(name); }
    const Vector<KvpParser::Error>& GetErrors() const { return m_parser.GetErrors(); }

private:
    KvpParser m_parser;
    TTree* m_tree = nullptr;
};

class PTree;
extern template class PTreeReaderKvp<PTree>;

// Reads a whole text held in memory into the tree, errors logged under the source name. False when
// the text had errors; what could be read is kept.
bool ReadKvpText(UtfStringView text, UtfStringView source, PTree& tree);

} // namespace Vant
