#include "vuz/vant/event/HandlerListEdits.h"

#include <utility>

namespace Vant {

bool RemoveFirstHandler(HandlerList& list, const EventNodeBase* key) {
    auto found = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->key != key)
            continue;
        if (!it->active) {
            found = it;
            break;
        }
        if (found == list.end())
            found = it;
    }
    if (found == list.end())
        return false;
    if (found != list.end() - 1)
        std::swap(*found, list.back());
    list.pop_back();
    return true;
}

void RemoveAllHandlers(HandlerList& list, const EventNodeBase* key) {
    while (RemoveFirstHandler(list, key)) {
    }
}

HandlerListEdits::HandlerListEdits() = default;

HandlerListEdits::~HandlerListEdits() = default;

void HandlerListEdits::DeferAdd(HandlerList& list, const EventNodeBase* key, EventHandler handler) {
    m_edits.push_back(Edit{&list, key, std::move(handler), Kind::Add});
}

void HandlerListEdits::DeferRemove(HandlerList& list, const EventNodeBase* key, bool all) {
    for (HandlerEntry& entry : list) {
        if (entry.key == key && entry.active) {
            entry.active = false;
            if (!all)
                break;
        }
    }
    m_edits.push_back(Edit{&list, key, {}, all ? Kind::RemoveAll : Kind::RemoveFirst});
}

void HandlerListEdits::Apply() {
    Vector<Edit> edits;
    edits.swap(m_edits);
    for (Edit& edit : edits) {
        switch (edit.kind) {
        case Kind::Add:
            edit.list->push_back(HandlerEntry{edit.key, std::move(edit.handler), true});
            break;
        case Kind::RemoveFirst:
            RemoveFirstHandler(*edit.list, edit.key);
            break;
        case Kind::RemoveAll:
            RemoveAllHandlers(*edit.list, edit.key);
            break;
        }
    }
}

} // namespace Vant
