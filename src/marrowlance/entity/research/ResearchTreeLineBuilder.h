#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Marrowlance {

// Lays out the requirement lines of the research tree: orthogonal polylines that leave the required
// node at its bottom, run down, across and down into the top of the node that requires it, fan out
// where several lines share a node side and keep off other nodes and other lines. Positions are
// node grid positions; y grows downwards. Not thread-safe; one caller at a time.
class ResearchTreeLineBuilder {
public:
    struct Port {
        std::int32_t other = 0;
        Vant::Math::Vector2 point;
        // Floor of target minus source centre.
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        // -1, 0 or 1: the side of dx; 0 for a straight line.
        std::int32_t sign = 0;
    };
    struct LineNode {
        std::int32_t index = 0;
        Vant::UtfString name;
        Vant::Math::Vector2 centre;
        Vant::Vector<Port> incoming;
        Vant::Vector<Port> outgoing;
        std::int32_t incomingBalance = 0;
        std::int32_t outgoingBalance = 0;
        bool straightIn = false;
        bool straightOut = false;
    };
    struct Connection {
        std::int32_t source = 0;
        std::int32_t target = 0;
    };

    // Node width and height and the grid step that all snapping and spacing use.
    ResearchTreeLineBuilder(float nodeWidth, float nodeHeight, float gridStep);
    ~ResearchTreeLineBuilder();

    // The index of the node of that name; a new node, centred on the snapped middle of its cell,
    // when there is none (an existing node keeps its centre).
    std::int64_t AddNode(Vant::UtfStringView name, Vant::Math::Vector2 position);
    // Appended as given, also when the pair exists already.
    std::int32_t AddConnection(std::int32_t source, std::int32_t target);
    // Computes every route again. A connection naming a node that does not exist gets none.
    void ResolveConnections();
    // The route of the connection, empty when it has none.
    void GetConnectionPoints(std::int32_t connection, Vant::Vector<Vant::Math::Vector2>& points) const;
    void Clear();

    // An index outside the lists gives an empty default.
    const LineNode& GetNode(std::int32_t index) const;
    Connection GetConnection(std::int32_t index) const;
    std::size_t GetNodeCount() const { return m_nodes.size(); }

    // The nearest multiple of the grid step, halves away from zero.
    float Snap(float value) const;

private:
    struct Segment {
        float x0;
        float y;
        float x1;
    };
    struct Route {
        std::int32_t connection;
        Vant::Vector<Vant::Math::Vector2> points;
    };

    bool HasNode(std::int32_t index) const;
    void SetRoute(std::int32_t connection, Vant::Vector<Vant::Math::Vector2> points);
    void FanOut(LineNode& node, Vant::Vector<Segment>& obstacles) const;
    void RouteOutgoing(const LineNode& source, const Port& port, Vant::Vector<Segment>& obstacles);

    float m_width;
    float m_height;
    float m_step;
    Vant::Vector<Connection> m_connections;
    Vant::Vector<LineNode> m_nodes;
    // Sorted by connection index.
    Vant::Vector<Route> m_routes;
};

} // namespace Marrowlance
