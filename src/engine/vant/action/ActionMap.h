#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class CompositeAction;

// Which inputs feed which named actions. Mappers take their bindings from one of these.
class ActionMap : public SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(ActionMap)

    struct KeyActionInfo {
        UtfString action_name;
        // A key bound without a value gives 1 while it is held.
        float value = 1.0f;
    };

    struct StickKey {
        std::int32_t stick_no = 0;
        std::int32_t axis = 0;

        friend bool operator<(const StickKey& a, const StickKey& b) {
            return a.stick_no != b.stick_no ? a.stick_no < b.stick_no : a.axis < b.axis;
        }
        friend bool operator==(const StickKey& a, const StickKey& b) {
            return a.stick_no == b.stick_no && a.axis == b.axis;
        }
    };

    struct CompositePair {
        UtfString name;
        SharedPtr<CompositeAction> compositeAction;
    };

    ActionMap();
    ActionMap(const ActionMap& other);
    // Copies the bindings; composite objects are shared with the source.
    ActionMap& operator=(const ActionMap& other);
    ~ActionMap() override;

    UnorderedMap<std::int32_t, Vector<KeyActionInfo>> key_to_action_map;
    Map<StickKey, UtfString> stick_to_action_map;
    UnorderedMap<std::int32_t, UtfString> trigger_to_action_map;
    // Index 0 is x, 1 is y; an empty name leaves the axis unbound.
    Vector<UtfString> mouse_axis_action_names;
    Vector<UtfString> mouse_absolute_action_names;
    // Evaluated in list order.
    Vector<CompositePair> composite_action_map;
    UtfString mouse_wheel_action;
    // Hashes of the actions whose input passes on to lower mappers.
    FlatSet<StringHash> non_blocking_action_set;
};

} // namespace Vant
