#include "engine/vant/app/framework/port/LocalizationPort.h"

#include <atomic>

namespace Vant {
namespace {

const LocalizationPort g_keyLocalization;
std::atomic<const LocalizationPort*> g_localization{nullptr};

} // namespace

LocalizationPort::~LocalizationPort() = default;

UtfString LocalizationPort::Translate(UtfStringView key, UtfStringView) const { return UtfString(key); }

void LocalizationPort::SetVariable(UtfStringView, UtfStringView) const {}

const LocalizationPort& LocalizationPort::Get() {
    const LocalizationPort* dictionary = g_localization.load();
    return dictionary ? *dictionary : g_keyLocalization;
}

void LocalizationPort::Set(const LocalizationPort* dictionary) { g_localization.store(dictionary); }

} // namespace Vant
