#pragma once

#include <span>
#include <string_view>

namespace Vant {

// The texts an enumerated graphics setting accepts and, position by position, the localisation key
// of the label the settings screen shows for each. Some settings share one list object.
struct GraphicsOptionTable {
    std::string_view setting;
    std::span<const std::string_view> values;
    std::span<const std::string_view> labels;
};

// All tables, constant data: usable before any configuration variable is registered.
std::span<const GraphicsOptionTable> GetGraphicsOptionTables();
// The table of a setting, or null when the setting has none.
const GraphicsOptionTable* FindGraphicsOptionTable(std::string_view setting);

} // namespace Vant
