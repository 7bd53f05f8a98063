#include "results/export/CLocaleScope.h"

#include <stdexcept>

namespace custos::results {

namespace {

// Made once and kept for the life of the process: every scope shares it.
locale_t cLocale()
{
    static const locale_t c = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (made == locale_t(nullptr))
            throw std::runtime_error("the C locale cannot be made");
        return made;
    }();
    return c;
}

} // namespace

CLocaleScope::CLocaleScope() : m_previous(uselocale(cLocale())) {}

CLocaleScope::~CLocaleScope()
{
    uselocale(m_previous);
}

} // namespace custos::results
