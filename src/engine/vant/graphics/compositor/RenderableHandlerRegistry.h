#pragma once

#include <cstdint>

namespace Vant {

struct FrameNode;
class FrameNodeList;
class GraphicsFrame;
struct FrameNodePair;
struct FrameInterpolationParams;

// What one renderable kind does while a render frame is prepared; any function may be absent.
struct RenderableHandlerEntry {
    void (*GroupBegin)(const RenderableHandlerEntry& entry, FrameNode* first, std::int32_t count) = nullptr;
    // Writes one output node per pair, carrying key and kind over. Runs on worker threads.
    void (*Prepare)(const RenderableHandlerEntry& entry, FrameNode* first, std::int32_t count,
                    const FrameNodePair* pairs, FrameNodeList& nodes, const FrameInterpolationParams& params) = nullptr;
    void (*GroupEnd)(const RenderableHandlerEntry& entry, FrameNode* first, std::int32_t count) = nullptr;
    void* context = nullptr;
};

// The handlers of the 256 renderable kinds and four optional frame hooks.
struct RenderableHandlerTable {
    RenderableHandlerEntry entries[256];
    void (*BeginPrepareFrame)(GraphicsFrame& frame) = nullptr;
    void (*EndPrepareFrame)(GraphicsFrame& frame) = nullptr;
    void (*BeginPrepareQueues)(GraphicsFrame& frame) = nullptr;
    void (*EndPrepareQueues)(GraphicsFrame& frame) = nullptr;
};

// The process's current handler table (an empty one until one is installed).
class RenderableHandlerRegistry {
public:
    static RenderableHandlerRegistry& GetInstance();

    const RenderableHandlerTable& GetCurrentTable() const { return *m_current; }
    // The table must outlive its use; null goes back to the empty table. Returns the previous one.
    const RenderableHandlerTable* SetCurrentTable(const RenderableHandlerTable* table);

private:
    RenderableHandlerRegistry();

    RenderableHandlerTable m_empty;
    const RenderableHandlerTable* m_current;
};

} // namespace Vant
