#include "marrowlance/app/ResearchTreeExports.h"

#include <new>

#include "marrowlance/entity/research/ResearchTreeLineBuilder.h"
#include "vuz/vant/base/Allocator.h"

namespace {

constexpr float kResearchExportNodeWidth = 36.0f;
constexpr float kResearchExportNodeHeight = 36.0f;
constexpr float kResearchExportGridStep = 4.0f;

} // namespace

Marrowlance::ResearchTreeLineBuilder* CreateResearchTreeLineBuilder() {
    void* memory = Vant::GetAllocatorCore()->Allocate(sizeof(Marrowlance::ResearchTreeLineBuilder));
    if (!memory)
        return nullptr;
    return new (memory) Marrowlance::ResearchTreeLineBuilder(kResearchExportNodeWidth, kResearchExportNodeHeight,
                                                             kResearchExportGridStep);
}

void DestroyResearchTreeLineBuilder(Marrowlance::ResearchTreeLineBuilder* builder) {
    if (!builder)
        return;
    builder->~ResearchTreeLineBuilder();
    Vant::GetAllocatorCore()->Free(builder);
}

std::int64_t AddResearchNode(Marrowlance::ResearchTreeLineBuilder* builder, const Vant::UtfString& name,
                             Vant::Math::Vector2 position) {
    return builder ? builder->AddNode(name, position) : -1;
}

std::int32_t AddResearchConnection(Marrowlance::ResearchTreeLineBuilder* builder, std::int32_t from, std::int32_t to) {
    return builder ? builder->AddConnection(from, to) : -1;
}

void ResolveConnections(Marrowlance::ResearchTreeLineBuilder* builder) {
    if (builder)
        builder->ResolveConnections();
}

bool GetConnectionPoints(Marrowlance::ResearchTreeLineBuilder* builder, std::int32_t connection,
                         Vant::Vector<Vant::Math::Vector2>& points) {
    if (!builder) {
        points.clear();
        return false;
    }
    builder->GetConnectionPoints(connection, points);
    return true;
}
