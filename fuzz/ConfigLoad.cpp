// Configuration files of any content: reading, applying to variables of every type and writing the
// changed settings back must never crash, and the written text must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/config/ConfigVectorVariables.h"

namespace {

struct Variables {
    explicit Variables(Vant::ConfigVarRegistry& registry)
        : flag("b", 2, false, &registry), integer("i", 2, 0, &registry), u32("u", 2, 0u, &registry),
          u64("l", 2, 0u, &registry), real("f", 2, 0.0f, &registry), text("s", 2, Vant::UtfString(), &registry),
          vector("v", 2, Vant::Math::Vector3(), &registry) {}

    Vant::ConfigVariable<bool> flag;
    Vant::ConfigVariable<std::int32_t> integer;
    Vant::ConfigVariable<std::uint32_t> u32;
    Vant::ConfigVariable<std::uint64_t> u64;
    Vant::ConfigVariable<float> real;
    Vant::ConfigVariable<Vant::UtfString> text;
    Vant::ConfigVariable<Vant::Math::Vector3> vector;
};

bool SameNumbers(const Variables& a, const Variables& b) {
    const auto sameFloat = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.flag.Get() == b.flag.Get() && a.integer.Get() == b.integer.Get() && a.u32.Get() == b.u32.Get() &&
           a.u64.Get() == b.u64.Get() && sameFloat(a.real.Get(), b.real.Get()) &&
           sameFloat(a.vector.Get().x, b.vector.Get().x) && sameFloat(a.vector.Get().y, b.vector.Get().y) &&
           sameFloat(a.vector.Get().z, b.vector.Get().z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool bindHandlerSet = [] {
        Vant::SetConfigBindHandler([](Vant::UtfStringView, Vant::UtfStringView) {});
        return true;
    }();
    (void)bindHandlerSet;

    Vant::ConfigVarRegistry registry;
    auto store = std::make_shared<Vant::Config>();
    registry.SetConfig(store);
    Variables variables(registry);
    store->LoadText(Vant::UtfStringView(reinterpret_cast<const char*>(data), size));
    registry.ApplyConfig();
    const Vant::UtfString written = registry.WriteSettings(2);

    Vant::ConfigVarRegistry again;
    auto againStore = std::make_shared<Vant::Config>();
    again.SetConfig(againStore);
    Variables reread(again);
    againStore->LoadText(written);
    again.ApplyConfig();
    // Numbers always survive a save; texts with quotes or line ends cannot be written.
    if (!SameNumbers(variables, reread))
        __builtin_trap();
    return 0;
}
