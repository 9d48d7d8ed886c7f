// The blueprint file reader over arbitrary bytes, with a few reflected component types: it must
// end, and no base chain it builds may loop.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintFile.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

struct FuzzArmourComponent {
    int hp = 0;
    float weight = 0;
    Vant::UtfString label;
};

class FuzzBlueprintTable final : public Vant::EntityBlueprintTable {
public:
    Vant::SharedPtr<Vant::EntityBlueprint> FindOrCreateBlueprint(Vant::UtfStringView name) override {
        auto& slot = blueprints[std::string(name.begin(), name.end())];
        if (!slot)
            slot = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), name);
        return slot;
    }
    std::map<std::string, Vant::SharedPtr<Vant::EntityBlueprint>> blueprints;
};

void RegisterFuzzTypes() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::Type* armour = registry.GetType<FuzzArmourComponent>();
    armour->AddField<int>("hp", offsetof(FuzzArmourComponent, hp));
    armour->AddField<float>("weight", offsetof(FuzzArmourComponent, weight));
    armour->AddField<Vant::UtfString>("label", offsetof(FuzzArmourComponent, label));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterFuzzTypes(), true);
    (void)registered;
    Vant::MemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.Seek(0, 0);
    FuzzBlueprintTable table;
    Vant::Vector<Vant::SharedPtr<Vant::EntityBlueprint>> defined;
    if (!Vant::ReadEntityBlueprintFile(stream, "fuzz.ent", table, defined) && !defined.empty() &&
        table.blueprints.empty())
        std::abort(); // a defined blueprint is always in the table
    for (auto& [name, blueprint] : table.blueprints) {
        Vant::Vector<Vant::SharedPtr<Vant::EntityTemplate>> children;
        blueprint->GetChildren(children, true); // base chains never loop
        Vant::Vector<Vant::TypeHash> hashes;
        blueprint->CollectComponentHashes(hashes, true);
    }
    return 0;
}
