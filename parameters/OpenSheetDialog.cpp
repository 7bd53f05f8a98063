/*
 * Shows the open-file dialog for a sheet of reference prices, starting in the user's Documents
 * folder, unless a hook is installed; then it returns the hook's answer with no dialog.
 */
#include "parameters/OpenSheetDialog.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace custos::parameters {

namespace {

std::function<QString()>& hook()
{
    static std::function<QString()> installed;
    return installed;
}

} // namespace

QString chooseSheetFile(QWidget* parent)
{
    if (hook())
        return hook()();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Importar Preços de Referência"),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        QStringLiteral("Planilhas (*.xlsx *.csv)"));
}

// Keeps the hook it replaces and puts it back on destruction, so nested scopes unwind in reverse
// order.
ScopedSheetFileHook::ScopedSheetFileHook(std::function<QString()> installed) : m_previous(std::move(hook()))
{
    hook() = std::move(installed);
}

ScopedSheetFileHook::~ScopedSheetFileHook()
{
    hook() = std::move(m_previous);
}

} // namespace custos::parameters
