#include "vuz/vant/serialization/TextSerializationArchive.h"

#include <cstring>
#include <new>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/crypt/Base64.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/data/PTreeWriterKvp.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/ValueText.h"

namespace Vant {
namespace {

constexpr const char* kLocation = "vuz/vant/serialization/TextSerializationArchive";
constexpr const char* kNullKey = "is_ptr_null";

[[noreturn]] void ThrowTextError(const UtfString& text) { throw SerializeException(text.c_str()); }

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The length Base64::Decode gives: it stops at the first character outside the alphabet.
std::int64_t DecodedLength(UtfStringView text) {
    std::int64_t characters = 0;
    for (char c : text) {
        if (!IsBase64Character(c))
            break;
        ++characters;
    }
    const std::int64_t rest = characters % 4;
    return characters / 4 * 3 + (rest >= 2 ? rest - 1 : 0);
}

UtfStringView ViewOf(const char* text) { return UtfStringView(text ? text : ""); }

} // namespace

struct TextSerializationArchive::Impl {
    // An entered entry: the node and where it sits in its parent's list.
    struct Frame {
        PTree* node;
        PTree* parent;
        PTree::iterator position;
    };

    Impl(PTree* root, SeekableStream* stream, bool reading)
        : root(root ? root : &ownRoot), stream(stream), reader(PTreeReaderKvp<PTree>::kComments), reading(reading) {
        frames.push_back(Frame{this->root, nullptr, PTree::iterator()});
    }

    PTree& Top() { return *frames.back().node; }
    bool AtTop() const { return frames.size() == 1; }

    const char* TopKey() {
        const Frame& frame = frames.back();
        return frame.parent ? frame.position->first.c_str() : "";
    }

    // Parses the next top-level block of the stream into the root; false at the end of the stream.
    bool ReadMore() {
        if (!stream || !reading)
            return false;
        while (stream->Tell() < stream->GetSize()) {
            const std::int64_t before = stream->Tell();
            PTree block;
            if (!reader.Read(*stream, block)) {
                const Vector<KvpParser::Error>& errors = reader.GetErrors();
                if (errors.empty())
                    ThrowTextError("Malformed text");
                ThrowTextError(UtfString::Format("Malformed text: %s (line %u)", errors.front().text,
                                        static_cast<unsigned>(errors.front().line)));
            }
            const bool added = block.HasChildren();
            for (PTree::Entry& entry : block)
                root->AddChild(entry.first, std::move(entry.second));
            if (added)
                return true;
            // The parser always moves on; a stream that does not is at its end for us.
            if (stream->Tell() <= before)
                return false;
        }
        return false;
    }

    // The first child of that key under the current entry, parsing on at the top level.
    bool FindChild(UtfStringView key, PTree::iterator& found) {
        PTree& node = Top();
        for (;;) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (UtfStringView(it->first) == key) {
                    found = it;
                    return true;
                }
            }
            if (!AtTop() || !ReadMore())
                return false;
        }
    }

    void Push(PTree::iterator position) {
        PTree* parent = frames.back().node;
        frames.push_back(Frame{&position->second, parent, position});
    }

    // Leaves the current entry; removes it from its parent when `remove`.
    void Pop(bool remove) {
        Frame frame = frames.back();
        frames.pop_back();
        if (remove)
            frame.parent->RemoveChild(frame.position);
    }

    // Writes the finished top-level entries to the stream.
    void Flush() {
        if (!stream || reading || !AtTop() || !root->HasChildren())
            return;
        const bool written = PTreeWriterKvp::Write(*root, *stream);
        root->Clear();
        if (!written)
            ThrowTextError("Can not write the text archive to its stream");
    }

    PTree ownRoot;
    PTree* root;
    SeekableStream* stream;
    PTreeReaderKvp<PTree> reader;
    Vector<Frame> frames;
    bool reading;
};

TextSerializationArchive::Impl* TextSerializationArchive::MakeImpl(PTree* root, SeekableStream* stream, bool reading) {
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(sizeof(Impl));
    if (!memory)
        throw std::bad_alloc();
    try {
        return new (memory) Impl(root, stream, reading);
    } catch (...) {
        core->Free(memory);
        throw;
    }
}

TextSerializationArchive::TextSerializationArchive(PTree& root, bool reading)
    : SerializationArchive(reading), m_impl(MakeImpl(&root, nullptr, reading)) {}

TextSerializationArchive::TextSerializationArchive(SeekableStream& stream, bool reading)
    : SerializationArchive(reading), m_impl(MakeImpl(nullptr, &stream, reading)) {}

TextSerializationArchive::~TextSerializationArchive() {
    m_impl->frames.resize(1);
    try {
        m_impl->Flush();
    } catch (const SerializeException& exception) {
        if (IsLoggingEnabled())
            Log(exception.what(), kLocation);
    }
    m_impl->~Impl();
    GetAllocatorCore()->Free(m_impl);
}

bool TextSerializationArchive::BeginScope(const char* name) {
    if (!IsReading()) {
        PTree& node = m_impl->Top();
        node.AddChild(ViewOf(name), UtfStringView());
        m_impl->Push(std::prev(node.end()));
        return true;
    }
    PTree::iterator found;
    if (!m_impl->FindChild(ViewOf(name), found))
        return false;
    m_impl->Push(found);
    return true;
}

void TextSerializationArchive::EndScope(const char* name) {
    // Only the entry that was entered under this name: a caller that leaves after a failed entry
    // must not leave the enclosing one.
    if (m_impl->AtTop() || UtfStringView(m_impl->TopKey()) != ViewOf(name))
        return;
    m_impl->Pop(IsReading());
    if (!IsReading() && m_impl->AtTop())
        m_impl->Flush();
}

void TextSerializationArchive::AbandonScope() {
    if (!m_impl->AtTop())
        m_impl->Pop(true);
}

bool TextSerializationArchive::BeginElement(const Type*& elementType, bool typed, TypeRegistry& registry) {
    PTree& node = m_impl->Top();
    if (!IsReading()) {
        node.AddChild(ViewOf(elementType->GetName()), UtfStringView());
        m_impl->Push(std::prev(node.end()));
        return true;
    }
    if (!node.HasChildren())
        return false;
    if (typed) {
        elementType = registry.FindTypeByName(node.begin()->first.c_str());
        if (!elementType)
            ThrowTextError(UtfString::Format("Can not find amorphic type: `%s`", node.begin()->first));
    }
    m_impl->Push(node.begin());
    return true;
}

void TextSerializationArchive::EndElement() {
    if (!m_impl->AtTop())
        m_impl->Pop(IsReading());
}

std::uint32_t TextSerializationArchive::SerializeElementCount(std::uint32_t count) {
    if (!IsReading())
        return count;
    return count + static_cast<std::uint32_t>(m_impl->Top().GetChildCount());
}

void TextSerializationArchive::SerializePrimitive(const Type& type, void* value) {
    UtfString& text = m_impl->Top().GetValue();
    if (!IsReading()) {
        text.clear();
        ToString(text, type, value);
        return;
    }
    if (!FromString(value, type, text))
        ThrowTextError(UtfString::Format("Can not convert value `%s` of field `%s` to type `%s`", text, m_impl->TopKey(),
                                type.GetName()));
}

void TextSerializationArchive::SerializeBytes(std::uint64_t size, void* bytes) {
    UtfString& text = m_impl->Top().GetValue();
    if (!IsReading()) {
        text = Base64::Encode(UtfStringView(static_cast<const char*>(bytes), size));
        return;
    }
    const UtfString decoded = Base64::Decode(text);
    // A block of another length would leave the value half old, half new.
    if (decoded.size() != size)
        ThrowTextError(UtfString::Format("Can not convert value `%s` of field `%s` to %llu bytes", text, m_impl->TopKey(),
                                static_cast<unsigned long long>(size)));
    if (size != 0)
        std::memcpy(bytes, decoded.data(), size);
}

void TextSerializationArchive::SerializeBinary(const char* name, std::uint64_t size, void* bytes) {
    if (!IsReading()) {
        m_impl->Top().AddChild(ViewOf(name), Base64::Encode(UtfStringView(static_cast<const char*>(bytes), size)));
        m_impl->Flush();
        return;
    }
    PTree::iterator found;
    if (!m_impl->FindChild(ViewOf(name), found))
        return;
    m_impl->Push(found);
    try {
        SerializeBytes(size, bytes);
    } catch (...) {
        m_impl->Pop(true);
        throw;
    }
    m_impl->Pop(true);
}

std::int64_t TextSerializationArchive::GetBinarySize(const char* name, std::uint32_t) {
    PTree::iterator found;
    if (!m_impl->FindChild(ViewOf(name), found))
        return -1;
    return DecodedLength(found->second.GetValue());
}

const Type* TextSerializationArchive::SerializePointerType(const Type& declared, const Type* stored, bool polymorphic) {
    PTree& node = m_impl->Top();
    if (!IsReading()) {
        if (!stored)
            node.AddChild(kNullKey, "1");
        else if (polymorphic && stored != &declared)
            node.SetValue(ViewOf(stored->GetName()));
        return stored;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it->first == kNullKey) {
            const bool isNull = it->second.GetValue() == "1";
            node.RemoveChild(it);
            if (isNull)
                return nullptr;
            break;
        }
    }
    if (!polymorphic || node.GetValue().empty())
        return &declared;
    const Type* type =
        declared.GetRegistry() ? declared.GetRegistry()->FindTypeByName(node.GetValue().c_str()) : nullptr;
    if (!type || !type->IsA(&declared))
        ThrowTextError(UtfString::Format("Can not find derived type: `%s` for base: `%s`", node.GetValue(), declared.GetName()));
    return type;
}

// A plain value's text cannot be told from a type name, and the tree holds the entry whole: it is
// skipped as it stands.
const Type* TextSerializationArchive::GetStoredType(TypeRegistry&) { return nullptr; }

const char* TextSerializationArchive::PeekChildKey() {
    PTree& node = m_impl->Top();
    if (!node.HasChildren() && !(m_impl->AtTop() && m_impl->ReadMore()))
        return nullptr;
    return node.begin()->first.c_str();
}

} // namespace Vant
