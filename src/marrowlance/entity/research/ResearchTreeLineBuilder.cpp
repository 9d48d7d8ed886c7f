#include "marrowlance/entity/research/ResearchTreeLineBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Marrowlance {

namespace {

// How far below and above its centre a line leaves and enters a node, as a share of its height.
constexpr float kResearchPortDepth = 5.0f / 12.0f;

std::int32_t ResearchLineSign(std::int32_t value) { return (value > 0) - (value < 0); }

} // namespace

ResearchTreeLineBuilder::ResearchTreeLineBuilder(float nodeWidth, float nodeHeight, float gridStep)
    : m_width(nodeWidth), m_height(nodeHeight), m_step(gridStep) {}

ResearchTreeLineBuilder::~ResearchTreeLineBuilder() = default;

float ResearchTreeLineBuilder::Snap(float value) const {
    if (m_step == 0.0f)
        return value;
    return std::round(value / m_step) * m_step;
}

std::int64_t ResearchTreeLineBuilder::AddNode(Vant::UtfStringView name, Vant::Math::Vector2 position) {
    for (const LineNode& node : m_nodes)
        if (node.name == name)
            return node.index;
    LineNode node;
    node.index = static_cast<std::int32_t>(m_nodes.size());
    node.name = Vant::UtfString(name);
    node.centre = {Snap(m_width / 2.0f + position.x), Snap(m_height / 2.0f + position.y)};
    m_nodes.push_back(std::move(node));
    return m_nodes.back().index;
}

std::int32_t ResearchTreeLineBuilder::AddConnection(std::int32_t source, std::int32_t target) {
    m_connections.push_back({source, target});
    return static_cast<std::int32_t>(m_connections.size() - 1);
}

void ResearchTreeLineBuilder::Clear() {
    m_connections.clear();
    m_nodes.clear();
    m_routes.clear();
}

const ResearchTreeLineBuilder::LineNode& ResearchTreeLineBuilder::GetNode(std::int32_t index) const {
    static const LineNode kNone;
    return HasNode(index) ? m_nodes[static_cast<std::size_t>(index)] : kNone;
}

ResearchTreeLineBuilder::Connection ResearchTreeLineBuilder::GetConnection(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_connections.size())
        return {};
    return m_connections[static_cast<std::size_t>(index)];
}

bool ResearchTreeLineBuilder::HasNode(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_nodes.size();
}

void ResearchTreeLineBuilder::SetRoute(std::int32_t connection, Vant::Vector<Vant::Math::Vector2> points) {
    auto it = std::lower_bound(m_routes.begin(), m_routes.end(), connection,
                               [](const Route& route, std::int32_t index) { return route.connection < index; });
    if (it != m_routes.end() && it->connection == connection)
        it->points = std::move(points);
    else
        m_routes.insert(it, Route{connection, std::move(points)});
}

void ResearchTreeLineBuilder::GetConnectionPoints(std::int32_t connection,
                                                  Vant::Vector<Vant::Math::Vector2>& points) const {
    points.clear();
    auto it = std::lower_bound(m_routes.begin(), m_routes.end(), connection,
                               [](const Route& route, std::int32_t index) { return route.connection < index; });
    if (it != m_routes.end() && it->connection == connection)
        points = it->points;
}

void ResearchTreeLineBuilder::ResolveConnections() {
    m_routes.clear();
    for (LineNode& node : m_nodes) {
        node.incoming.clear();
        node.outgoing.clear();
        node.incomingBalance = 0;
        node.outgoingBalance = 0;
        node.straightIn = false;
        node.straightOut = false;
    }

    for (std::size_t k = 0; k < m_connections.size(); ++k) {
        const Connection connection = m_connections[k];
        // A line to a node that does not exist has nowhere to go; the shared empty node must not
        // collect its ports.
        if (!HasNode(connection.source) || !HasNode(connection.target))
            continue;
        LineNode& a = m_nodes[static_cast<std::size_t>(connection.source)];
        LineNode& b = m_nodes[static_cast<std::size_t>(connection.target)];
        const Vant::Math::Vector2 start{a.centre.x, Snap(a.centre.y + m_height * kResearchPortDepth)};
        const Vant::Math::Vector2 end{b.centre.x, Snap(b.centre.y - m_height * kResearchPortDepth)};
        if (std::fabs(a.centre.x - b.centre.x) >= 1.0f) {
            const auto dx = static_cast<std::int32_t>(std::floor(b.centre.x - a.centre.x));
            const auto dy = static_cast<std::int32_t>(std::floor(b.centre.y - a.centre.y));
            const std::int32_t sign = ResearchLineSign(dx);
            a.outgoingBalance += sign;
            b.incomingBalance -= sign;
            a.outgoing.push_back({b.index, start, dx, dy, sign});
            b.incoming.push_back({a.index, end, dx, dy, sign});
        } else {
            a.outgoing.push_back({b.index, start, 0, 0, 0});
            b.incoming.push_back({a.index, end, 0, 0, 0});
            a.straightOut = true;
            b.straightIn = true;
            Vant::Vector<Vant::Math::Vector2> points;
            points.push_back(start);
            points.push_back(end);
            SetRoute(static_cast<std::int32_t>(k), std::move(points));
        }
    }

    Vant::Vector<Segment> obstacles;
    for (LineNode& node : m_nodes)
        FanOut(node, obstacles);

    for (const LineNode& node : m_nodes)
        for (const Port& port : node.outgoing)
            if (port.sign != 0)
                RouteOutgoing(node, port, obstacles);
}

void ResearchTreeLineBuilder::FanOut(LineNode& node, Vant::Vector<Segment>& obstacles) const {
    const auto byDistance = [](const Port& a, const Port& b) { return std::abs(a.dx) < std::abs(b.dx); };
    std::stable_sort(node.incoming.begin(), node.incoming.end(), byDistance);
    std::stable_sort(node.outgoing.begin(), node.outgoing.end(), byDistance);

    // Lines sharing a side spread one grid step apart, the nearest target closest to the centre.
    const auto spread = [this](Vant::Vector<Port>& ports, std::int32_t balance, bool straight, float direction) {
        if (ports.size() <= 1)
            return;
        std::int32_t left = 1;
        std::int32_t right = 1;
        for (Port& port : ports) {
            if (port.sign == 0)
                continue;
            if (!straight)
                port.point.x += static_cast<float>(-(balance / 2)) * m_step;
            std::int32_t& counter = port.sign < 0 ? left : right;
            port.point.x += direction * static_cast<float>(counter) * m_step * static_cast<float>(port.sign);
            ++counter;
        }
    };
    spread(node.incoming, node.incomingBalance, node.straightIn, -1.0f);
    spread(node.outgoing, node.outgoingBalance, node.straightOut, 1.0f);

    // The node and a margin of one step around it; lines keep their crossings off it.
    const float x0 = node.centre.x - m_width / 2.0f - m_step;
    const float x1 = node.centre.x + m_width / 2.0f + m_step;
    const float y0 = node.centre.y - m_height / 2.0f - m_step;
    for (float n = 0.0f; n < 2.0f * m_step + m_height; n += 1.0f)
        obstacles.push_back({x0, y0 + n, x1});
}

void ResearchTreeLineBuilder::RouteOutgoing(const LineNode& source, const Port& port,
                                            Vant::Vector<Segment>& obstacles) {
    const LineNode& target = GetNode(port.other);
    Vant::Math::Vector2 end;
    for (const Port& incoming : target.incoming) {
        if (incoming.other == source.index) {
            end = incoming.point;
            break;
        }
    }
    const Vant::Math::Vector2 start = port.point;

    Vant::Vector<Vant::Math::Vector2> points;
    const float offset = std::fabs(start.x - source.centre.x);
    if (offset > m_width * 0.25f) {
        // A port pushed far from the centre bends in from under the node.
        const float t = offset - m_width * 0.2f;
        if (start.x > source.centre.x)
            points.push_back({start.x - t - 2.0f, start.y - t});
        else
            points.push_back({start.x + t + 2.0f, start.y - t});
        points.push_back({start.x, start.y - t});
    }

    float crossing = start.y + 2.0f * std::round((end.y - start.y - 2.0f * m_step) / 2.0f);
    const float left = std::min(start.x, end.x) - 2.0f;
    const float right = std::max(start.x, end.x) + 2.0f;
    const auto blocked = [&](float height) {
        for (const Segment& segment : obstacles) {
            if (segment.y != height)
                continue;
            if ((segment.x0 >= left && segment.x0 <= right) || (segment.x1 >= left && segment.x1 <= right) ||
                (left >= segment.x0 && left <= segment.x1))
                return true;
        }
        return false;
    };
    // Moves up a step at a time; the obstacles are finite, so it ends.
    while (std::fabs(crossing - start.y) >= m_step && m_step > 0.0f && blocked(crossing))
        crossing -= m_step;
    obstacles.push_back({left, crossing, right});
    obstacles.push_back({left, crossing + 1.0f, right});
    obstacles.push_back({left, crossing - 1.0f, right});

    std::int32_t connection = -1;
    for (std::size_t k = 0; k < m_connections.size(); ++k) {
        if (m_connections[k].source == source.index && m_connections[k].target == target.index) {
            connection = static_cast<std::int32_t>(k);
            break;
        }
    }
    if (connection < 0)
        return;
    points.push_back(start);
    points.push_back({start.x, crossing});
    points.push_back({end.x, crossing});
    points.push_back(end);
    SetRoute(connection, std::move(points));
}

} // namespace Marrowlance
