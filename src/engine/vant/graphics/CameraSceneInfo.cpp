#include "engine/vant/graphics/CameraSceneInfo.h"

#include <algorithm>

#include "engine/vant/graphics/compositor/FrameNodeList.h"

namespace Vant {

void SortAndGroupVisibleNodes(Gloam::Camera& camera) {
    Vector<Gloam::VisibleNodeRecord>& records = camera.getVisibleNodes();
    std::sort(records.begin(), records.end(), [](const Gloam::VisibleNodeRecord& a, const Gloam::VisibleNodeRecord& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.key < b.key;
    });
    Vector<Gloam::VisibleNodeList>& lists = camera.getVisibleNodeLists();
    lists.clear();
    if (records.empty())
        return;
    lists.resize(static_cast<std::size_t>(records.back().kind) + 1);
    for (Gloam::VisibleNodeRecord& record : records) {
        Gloam::VisibleNodeList& list = lists[record.kind];
        if (!list.first)
            list.first = &record;
        ++list.count;
    }
}

void UpdateVisibleNodeReferences(Gloam::Camera& camera, FrameNodeList& nodes) {
    Vector<Gloam::VisibleNodeRecord>& records = camera.getVisibleNodes();
    const Vector<FrameNodeList::Group>& groups = nodes.GetGroups();
    // The lists cover the sorted records run after run, in kind order.
    std::size_t offset = 0;
    for (std::size_t kind = 0; kind < camera.getVisibleNodeLists().size(); ++kind) {
        Gloam::VisibleNodeList& list = camera.getVisibleNodeLists()[kind];
        if (list.count <= 0 || offset + static_cast<std::size_t>(list.count) > records.size()) {
            list.first = nullptr;
            list.count = 0;
            continue;
        }
        list.first = records.data() + offset;
        offset += static_cast<std::size_t>(list.count);

        const FrameNodeList::Group* group = nullptr;
        for (const FrameNodeList::Group& candidate : groups)
            if (candidate.count > 0 && candidate.first->kind == kind) {
                group = &candidate;
                break;
            }
        FrameNode* node = group ? group->first : nullptr;
        FrameNode* const end = group ? group->first + group->count : nullptr;
        for (std::int32_t i = 0; i < list.count; ++i) {
            Gloam::VisibleNodeRecord& record = list.first[i];
            while (node != end && node->key < record.key)
                ++node;
            // A record whose renderable is missing from the frame must not take its neighbour's node.
            record.node = node != end && node->key == record.key ? node : nullptr;
        }
    }
}

} // namespace Vant
