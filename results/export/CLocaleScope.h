#pragma once
// While one lives, the calling thread formats and reads numbers as the C locale does, whatever
// the process's locale. The workbook library writes every number of the file (cell values, font
// sizes, column widths, row heights) with the C library's formatting, which follows the numeric
// locale: under a locale with a decimal comma the file would hold "8,25" where a spreadsheet
// program reads only "8.25". Only this thread is affected, and only until the scope ends.

#include <locale.h>

namespace custos::results {

class CLocaleScope
{
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

} // namespace custos::results
