#include "engine/vant/entity/MultiEventNode.h"

#include "vuz/vant/base/Errors.h"

namespace Vant {

template <class Node, class Address> MultiEventNode<Node, Address>::MultiEventNode(const MultiEventNode& other) {
    for (const auto& entry : other.m_nodes)
        m_nodes.emplace(entry.first, entry.second);
}

template <class Node, class Address> MultiEventNode<Node, Address>::~MultiEventNode() = default;

template <class Node, class Address> std::uint32_t MultiEventNode<Node, Address>::KeyOf(Address address) {
    if constexpr (std::is_same_v<Address, Entity>)
        return address.GetHandle();
    else
        return static_cast<std::uint32_t>(address);
}

template <class Node, class Address>
void MultiEventNode<Node, Address>::Connect(WorldEventBuses* buses, Address address) {
    Node& node = m_nodes[KeyOf(address)];
    if (node.GetBus())
        node.Disconnect();
    node.Connect(buses, address);
}

template <class Node, class Address> void MultiEventNode<Node, Address>::Disconnect(Address address) {
    auto found = m_nodes.find(KeyOf(address));
    if (found == m_nodes.end())
        return;
    found->second.Disconnect();
    m_nodes.erase(found);
}

template <class Node, class Address> Node* MultiEventNode<Node, Address>::Find(Address address) {
    auto found = m_nodes.find(KeyOf(address));
    return found == m_nodes.end() ? nullptr : &found->second;
}

template <class Node, class Address> Node& MultiEventNode<Node, Address>::Require(Address address) {
    Node* node = Find(address);
    if (!node)
        Abort("Missing EventBusConnect!", "engine/vant/entity/MultiEventNode");
    return *node;
}

template class MultiEventNode<EntityEventNode, Entity>;
template class MultiEventNode<ComponentEventNode, int>;

} // namespace Vant
