// Splitting arbitrary bytes with quotes and code-point positions must never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/base/UtfString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Vant::UtfString text(Vant::UtfStringView(reinterpret_cast<const char*>(data), size));
    std::vector<Vant::UtfString> tokens;
    Vant::StringUtils::Split(tokens, text, " ,\t", true, "\"");
    const std::size_t count = text.GetCharacterCount();
    (void)text.substr(count / 2, count);
    (void)text.find("a", 0, Vant::UtfString::npos);
    return 0;
}
