#include "vuz/vant/compat/StlHash.h"

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

std::size_t StlHash<UtfString>::operator()(const UtfString& text) const noexcept {
    return StringHash::CalcHash(UtfStringView(text.data(), text.size()));
}

std::size_t StlHash<IdString>::operator()(IdString id) const noexcept { return id.GetHash(); }

} // namespace Vant
