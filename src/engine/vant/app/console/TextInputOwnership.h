#pragma once

#include <mutex>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

class GuiItem;

// Which text field owns text input, and who wants to know. Process-wide through GetInstance;
// listeners are called under the registry's lock, on the thread that changes ownership.
class TextInputOwnership {
public:
    class Listener {
    public:
        Listener() = default;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        virtual ~Listener();

        virtual void OnTextInputAcquired(GuiItem* owner) = 0;
        virtual void OnTextInputUpdate(float elapsed, GuiItem* owner);
        virtual void OnTextInputReleased() = 0;
    };

    TextInputOwnership();
    ~TextInputOwnership();
    TextInputOwnership(const TextInputOwnership&) = delete;
    TextInputOwnership& operator=(const TextInputOwnership&) = delete;

    static TextInputOwnership* GetInstance();

    // The node, when it now owns text input (listeners are told when it takes it); null when
    // another node owns it.
    GuiItem* Acquire(GuiItem* node);
    // Drops ownership when the node holds it, and tells the listeners.
    void Release(GuiItem* node);
    void Update(float elapsed, GuiItem* node);
    GuiItem* GetOwner();

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

private:
    std::mutex m_mutex;
    GuiItem* m_owner = nullptr;
    Vector<Listener*> m_listeners;
};

} // namespace Vant
