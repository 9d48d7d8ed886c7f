#pragma once

#include <cstdint>
#include <utility>

#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/event/EntityEventNode.h"
#include "vuz/vant/event/WorldEventBuses.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// A node on a world's component bus for one component id.
class ComponentEventNode : public EventNodeAddressPolicyId<EventBus<ComponentEventBusTraits>, int> {
public:
    ComponentEventNode() = default;
    ComponentEventNode(const ComponentEventNode& other) = default;

    // Attaches the node to the buses' component bus for the id; the node must be detached.
    void Connect(WorldEventBuses* buses, int componentId) {
        SetBus(&buses->GetComponentBus());
        SetAddress(componentId);
    }
    void Disconnect() { UnsubscribeAll(); }
};

// One event node per address (an entity, a component id), made when the address is connected.
// Subscribing for an address that was never connected is a programming error that stops the
// program with "Missing EventBusConnect!". A copy holds detached nodes for the same addresses.
template <class Node, class Address> class MultiEventNode {
public:
    MultiEventNode() = default;
    MultiEventNode(const MultiEventNode& other);
    MultiEventNode& operator=(const MultiEventNode&) = delete;
    ~MultiEventNode();

    // Attaches the address's node to the buses, detaching it first from any other buses.
    void Connect(WorldEventBuses* buses, Address address);
    // Detaches the address's node and forgets it; nothing for an unknown address.
    void Disconnect(Address address);
    // Null for an address never connected.
    Node* Find(Address address);
    std::size_t GetCount() const { return m_nodes.size(); }

    // Files the member of `object` for events of type E sent to the address. False, filing nothing,
    // when the address's node is detached.
    template <class E, class Object, class Member> bool Subscribe(Address address, Object* object, Member member) {
        Node& node = Require(address);
        if (!node.GetBus())
            return false;
        node.GetBus()->template Subscribe<E>(&node, object, member);
        return true;
    }
    template <class E, class Callable> bool Subscribe(Address address, Callable&& callable) {
        Node& node = Require(address);
        if (!node.GetBus())
            return false;
        node.GetBus()->template Subscribe<E>(&node, std::forward<Callable>(callable));
        return true;
    }

private:
    static std::uint32_t KeyOf(Address address);
    Node& Require(Address address);

    // Nodes of a node-based table keep their place, as their handlers are filed under their address.
    UnorderedMap<std::uint32_t, Node> m_nodes;
};

extern template class MultiEventNode<EntityEventNode, Entity>;
extern template class MultiEventNode<ComponentEventNode, int>;

// The nodes of several entities on a world's entity bus.
using MultiEntityEventNode = MultiEventNode<EntityEventNode, Entity>;
// The nodes of several component ids on a world's component bus.
using MultiComponentEventNode = MultiEventNode<ComponentEventNode, int>;

} // namespace Vant
