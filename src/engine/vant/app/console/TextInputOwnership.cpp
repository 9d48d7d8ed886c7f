#include "engine/vant/app/console/TextInputOwnership.h"

#include <algorithm>

#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {

TextInputOwnership::Listener::~Listener() = default;
void TextInputOwnership::Listener::OnTextInputUpdate(float, GuiItem*) {}

TextInputOwnership::TextInputOwnership() = default;
TextInputOwnership::~TextInputOwnership() = default;

TextInputOwnership* TextInputOwnership::GetInstance() {
    return GetSingletonRegistry()->GetOrCreate<TextInputOwnership>();
}

GuiItem* TextInputOwnership::Acquire(GuiItem* node) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_owner == node)
        return node;
    if (m_owner)
        return nullptr;
    m_owner = node;
    for (Listener* listener : m_listeners)
        listener->OnTextInputAcquired(node);
    return node;
}

void TextInputOwnership::Release(GuiItem* node) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!node || m_owner != node)
        return;
    m_owner = nullptr;
    for (Listener* listener : m_listeners)
        listener->OnTextInputReleased();
}

void TextInputOwnership::Update(float elapsed, GuiItem* node) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!node || m_owner != node)
        return;
    for (Listener* listener : m_listeners)
        listener->OnTextInputUpdate(elapsed, node);
}

GuiItem* TextInputOwnership::GetOwner() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_owner;
}

void TextInputOwnership::AddListener(Listener* listener) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_listeners.push_back(listener);
}

void TextInputOwnership::RemoveListener(Listener* listener) {
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

} // namespace Vant
