#include "vuz/vant/application/ApplicationInfo.h"

namespace Vant {

ApplicationInfo::ApplicationInfo(UtfStringView name, UtfStringView revision, std::int32_t tag)
    : m_name(name), m_revision(revision), m_tag(tag) {}

UtfString ApplicationInfo::GetTitle() const {
    if (m_title)
        return *m_title;
    if (m_revision.empty())
        return m_name;
    return UtfString::Format("%s rev: %s", m_name, m_revision);
}

} // namespace Vant
