/*
 * Moves the turnaround estimate one step per block; from 160, late gives 180 (capped at the
 * limit), on time 155.
 */
#include "ferrymate/link/block_arrival.h"

#include <algorithm>

namespace pf {

void BlockArrival::Arrived(bool late) {
    if (late)
        m_turnaround = std::min(m_turnaround + std::max(m_turnaround / 8, kLeastStep), m_limit);
    else
        m_turnaround -= m_turnaround / 32;
}

} // namespace pf
