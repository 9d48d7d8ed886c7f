#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/data/PTreeReaderXml.h"
#include "vuz/vant/data/PTreeWriterXml.h"

namespace {

using Reader = Vant::PTreeReaderKvp<Vant::PTree>;

// A definition file of about 5 MB: blueprint-like blocks with nested component blocks, values of
// several words, quoted values and comments.
const std::string& DefinitionText() {
    static const std::string text = [] {
        std::string out;
        out.reserve(5u << 20);
        for (int i = 0; out.size() < (5u << 20); ++i) {
            std::string n = std::to_string(i);
            out += "EntityBlueprint base_" + std::to_string(i % 17) + "\n{\n";
            out += "\tname \"units/unit_" + n + "\" // the name\n";
            out += "\tTransformDesc\n\t{\n\t\tposition 1.5 " + n + " -3.25\n\t\tscale 1\n\t}\n";
            out += "\tRenderDesc\n\t{\n\t\tmesh \"meshes/unit " + n + ".msh\"\n\t\tmaterial default\n";
            out += "\t\tlods\n\t\t{\n\t\t\tlod 10\n\t\t\tlod 40\n\t\t\tlod 120\n\t\t}\n\t}\n";
            out +=
                "\tHealthDesc\n\t{\n\t\tmax_health " + std::to_string(100 + i % 400) + "\n\t\tregeneration 0.5\n\t}\n";
            out += "}\n";
        }
        return out;
    }();
    return text;
}

Vant::MemoryStream StreamOf(const std::string& text) {
    Vant::MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    return stream;
}

// The same tree as XML, as the tree's XML writer makes it.
const std::string& DefinitionXml() {
    static const std::string xml = [] {
        Vant::MemoryStream in = StreamOf(DefinitionText());
        in.Seek(0, 0);
        Vant::PTree tree;
        Reader(Reader::kComments | Reader::kWholeStream).Read(in, tree);
        Vant::MemoryStream out;
        Vant::PTreeWriterXml(tree, out);
        return std::string(reinterpret_cast<const char*>(out.GetData()), static_cast<std::size_t>(out.GetSize()));
    }();
    return xml;
}

void BM_KvpReadWhole(benchmark::State& state) {
    Vant::MemoryStream stream = StreamOf(DefinitionText());
    for (auto _ : state) {
        stream.Seek(0, 0);
        Vant::PTree tree;
        Reader reader(Reader::kComments | Reader::kWholeStream);
        benchmark::DoNotOptimize(reader.Read(stream, tree));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DefinitionText().size()));
}
BENCHMARK(BM_KvpReadWhole)->Unit(benchmark::kMillisecond);

// The syntax alone, into a builder that keeps nothing: what the tree costs is the difference.
class NullBuilder final : public Vant::KvpParser::Builder {
public:
    void AddEntry(Vant::UtfString&& key, Vant::UtfString&& value) override { benchmark::DoNotOptimize(key.size()); }
    void OpenBlock() override {}
    void CloseBlock() override {}
};

void BM_KvpParseOnly(benchmark::State& state) {
    Vant::MemoryStream stream = StreamOf(DefinitionText());
    for (auto _ : state) {
        stream.Seek(0, 0);
        NullBuilder builder;
        Vant::KvpParser parser(Vant::KvpParser::kComments | Vant::KvpParser::kWholeStream);
        benchmark::DoNotOptimize(parser.Parse(stream, builder));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DefinitionText().size()));
}
BENCHMARK(BM_KvpParseOnly)->Unit(benchmark::kMillisecond);

// Block after block, the way blueprint files are read.
void BM_KvpReadBlockByBlock(benchmark::State& state) {
    Vant::MemoryStream stream = StreamOf(DefinitionText());
    for (auto _ : state) {
        stream.Seek(0, 0);
        Reader reader(Reader::kComments);
        while (stream.Tell() < stream.GetSize()) {
            Vant::PTree tree;
            reader.Read(stream, tree);
            benchmark::DoNotOptimize(tree.GetChildCount());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DefinitionText().size()));
}
BENCHMARK(BM_KvpReadBlockByBlock)->Unit(benchmark::kMillisecond);

// The peer: pugixml parsing the same tree written as XML, into its own document.
void BM_PugixmlParse(benchmark::State& state) {
    const std::string& xml = DefinitionXml();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

// pugixml plus the copy into a tree: the whole cost of reading the tree from XML.
void BM_XmlReadIntoTree(benchmark::State& state) {
    Vant::MemoryStream stream = StreamOf(DefinitionXml());
    for (auto _ : state) {
        stream.Seek(0, 0);
        Vant::PTree tree;
        benchmark::DoNotOptimize(Vant::PTreeReaderXml::Read(stream, tree));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DefinitionXml().size()));
}
BENCHMARK(BM_XmlReadIntoTree)->Unit(benchmark::kMillisecond);

} // namespace
