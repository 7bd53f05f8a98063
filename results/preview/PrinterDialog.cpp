/*
 * Shows the print dialog unless a test hook is installed. The hook lives in a function-local
 * static. Each ScopedPrinterDialogHook saves the hook before it and puts it back on destruction,
 * so scopes nest.
 */
#include "results/preview/PrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace custos::results {

namespace {

PrinterDialogHook& currentHook()
{
    static PrinterDialogHook hook;
    return hook;
}

} // namespace

bool askPrinter(QPrinter& printer, int pageCount, QWidget* parent)
{
    // An empty std::function tests false, so with no hook the real dialog is shown.
    if (currentHook())
        return currentHook()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // The dialog numbers pages from 1.
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

ScopedPrinterDialogHook::ScopedPrinterDialogHook(PrinterDialogHook hook) : m_previous(std::move(currentHook()))
{
    currentHook() = std::move(hook);
}

ScopedPrinterDialogHook::~ScopedPrinterDialogHook()
{
    currentHook() = std::move(m_previous);
}

} // namespace custos::results
