#include "ferrymate/operations/partial_keeping_target.h"

namespace pf {

PartialKeepingTarget::PartialKeepingTarget(const std::string& pcPath) : m_pcPath(pcPath), m_file(pcPath) {}

PartialKeepingTarget::~PartialKeepingTarget() {
    if (!m_finished && m_file.written() > 0)
        m_file.keepAs(m_pcPath + kPartialSuffix);
}

bool PartialKeepingTarget::Open() {
    return m_file.open();
}

bool PartialKeepingTarget::Write(std::span<const std::uint8_t> block) {
    return m_file.write(block);
}

bool PartialKeepingTarget::Finish() {
    m_finished = true;
    return m_file.commit();
}

} // namespace pf
