#pragma once

#include <cstdint>

#include "GloamMain/MathTypes.h"
#include "GloamMain/Quaternion.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
struct FrameNode;
}

namespace Gloam {

// A renderable the camera sees, by the key of its frame node; `node` is resolved against a frame.
struct VisibleNodeRecord {
    std::uint64_t key = 0;
    Vant::FrameNode* node = nullptr;
    std::uint8_t kind = 0;
};

// The records of one renderable kind: a run of the camera's record vector.
struct VisibleNodeList {
    VisibleNodeRecord* first = nullptr;
    std::int32_t count = 0;
};

// A render camera: name, identifier, placement, clip distances, the visitor key that picks the
// compositor passes drawing it, the cut flag (not blended with its previous placement) and the
// records of what it sees. Copies carry all of it.
class Camera {
public:
    Camera(const Vant::UtfString& name, std::int32_t cameraId) : m_name(name), m_cameraId(cameraId) {}
    virtual ~Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    virtual const Vant::UtfString& getName() const { return m_name; }
    // Brings the derived view and frustum data up to date.
    virtual void updateDerivedData() { ++m_derivedUpdates; }
    std::uint32_t getDerivedUpdateCount() const { return m_derivedUpdates; }

    const Quaternion& getOrientation() const { return m_orientation; }
    void setOrientation(const Quaternion& orientation) { m_orientation = orientation; }
    const Vector3& getPosition() const { return m_position; }
    void setPosition(const Vector3& position) { m_position = position; }
    virtual float getNearClipDistance() const { return m_nearClip; }
    virtual void setNearClipDistance(float distance) { m_nearClip = distance; }
    virtual float getFarClipDistance() const { return m_farClip; }
    virtual void setFarClipDistance(float distance) { m_farClip = distance; }

    std::int32_t getCameraId() const { return m_cameraId; }
    std::uint32_t getVisitorKey() const { return m_visitorKey; }
    void setVisitorKey(std::uint32_t key) { m_visitorKey = key; }
    bool isCut() const { return m_cut; }
    void setCut(bool cut) { m_cut = cut; }

    Vant::Vector<VisibleNodeRecord>& getVisibleNodes() { return m_visibleNodes; }
    const Vant::Vector<VisibleNodeRecord>& getVisibleNodes() const { return m_visibleNodes; }
    // Indexed by renderable kind.
    Vant::Vector<VisibleNodeList>& getVisibleNodeLists() { return m_visibleLists; }
    const Vant::Vector<VisibleNodeList>& getVisibleNodeLists() const { return m_visibleLists; }

private:
    Vant::UtfString m_name;
    std::int32_t m_cameraId;
    std::uint32_t m_visitorKey = 0;
    bool m_cut = false;
    std::uint32_t m_derivedUpdates = 0;
    Quaternion m_orientation;
    Vector3 m_position;
    float m_nearClip = 0.1f;
    float m_farClip = 10000.0f;
    Vant::Vector<VisibleNodeRecord> m_visibleNodes;
    Vant::Vector<VisibleNodeList> m_visibleLists;
};

} // namespace Gloam
