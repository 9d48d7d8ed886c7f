#pragma once

namespace Vant {

// Non-owning reference to a callable that a queue calls back per event: with the event's address
// (a pointer to a value of the bus's address type), a pointer to the event inside the queue and,
// for delayed entries, the remaining delay (0 for pending events).
struct EventQueueCallbackRef {
    using InvokeFn = void (*)(void* context, const void* address, void* event, float delay);

    InvokeFn invoke = nullptr;
    void* context = nullptr;

    // Wraps a callable taking (const void* address, void* event, float delay); the callable must
    // outlive the reference.
    template <class F> static EventQueueCallbackRef Of(F& callable) {
        EventQueueCallbackRef ref;
        ref.invoke = [](void* context, const void* address, void* event, float delay) {
            (*static_cast<F*>(context))(address, event, delay);
        };
        ref.context = &callable;
        return ref;
    }
};

} // namespace Vant
