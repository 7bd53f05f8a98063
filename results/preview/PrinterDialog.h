#pragma once
// The platform's print dialog over a printer: the user picks the printer, the paper, the
// orientation and the pages. Tests answer the dialog through a hook.

#include <functional>

class QPrinter;
class QWidget;

namespace custos::results {

// True when the user asked to print; the printer then holds the choices.
bool askPrinter(QPrinter& printer, int pageCount, QWidget* parent);

// While a hook is installed, askPrinter shows nothing and returns what the hook answers,
// having let it set the printer as the user would.
using PrinterDialogHook = std::function<bool(QPrinter&)>;

class ScopedPrinterDialogHook
{
public:
    explicit ScopedPrinterDialogHook(PrinterDialogHook hook);
    ~ScopedPrinterDialogHook();
    ScopedPrinterDialogHook(const ScopedPrinterDialogHook&) = delete;
    ScopedPrinterDialogHook& operator=(const ScopedPrinterDialogHook&) = delete;

private:
    PrinterDialogHook m_previous;
};

} // namespace custos::results
