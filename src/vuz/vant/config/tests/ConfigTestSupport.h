#pragma once

#include <memory>
#include <string>

#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"

// A registry with its own store, so tests do not touch the process-wide ones.
struct IsolatedConfig {
    IsolatedConfig() : store(std::make_shared<Vant::Config>()) { registry.SetConfig(store); }

    std::string Stored(const char* name) const {
        Vant::UtfString value;
        if (!store->TryGetStoredValue(name, value))
            return "<absent>";
        return std::string(value.data(), value.size());
    }

    std::shared_ptr<Vant::Config> store;
    Vant::ConfigVarRegistry registry;
};

inline std::string Std(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }
