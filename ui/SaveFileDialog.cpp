/*
 * Runs a data module's save dialog through a QFileDialog, or through a hook installed by
 * ScopedSaveDialogHook, then hands the chosen name back to the dialog to complete. The hook lives
 * in a single function-local static, so hooks nest: each scope saves the previous hook and
 * restores it when it ends.
 */
#include "ui/SaveFileDialog.h"

#include "data/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace custos::ui {

namespace {

SaveDialogHook& currentHook()
{
    static SaveDialogHook hook;
    return hook;
}

// "description|pattern|description|pattern" as the file dialog's "description (pattern)" lines.
QStringList nameFilters(const QString& filter)
{
    // Parts are taken in pairs and an unpaired last part is dropped. Example: "Text|*.txt|All|*.*"
    // gives "Text (*.txt)" and "All (*.*)".
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return filters;
}

QString startingFolder(const data::TSaveDialog& dialog)
{
    // A remembered folder that no longer exists falls back to documents, then to home.
    if (!dialog.lastFolder().isEmpty() && QDir(dialog.lastFolder()).exists())
        return dialog.lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

QString executeSaveDialog(data::TSaveDialog& dialog, QWidget* parent)
{
    QString chosen;
    // A set hook replaces the file dialog entirely; an empty std::function counts as no hook.
    if (currentHook()) {
        chosen = currentHook()(dialog);
    } else {
        QFileDialog files(parent, dialog.title());
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setFileMode(QFileDialog::AnyFile);
        files.setOption(QFileDialog::DontConfirmOverwrite);
        files.setNameFilters(nameFilters(dialog.filter()));
        files.setDefaultSuffix(dialog.defaultExtension());
        files.setDirectory(startingFolder(dialog));
        files.selectFile(dialog.fileName());
        if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
            chosen = files.selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return {};
    // The folder is remembered only for a non-empty choice, so cancelling keeps the previous one.
    dialog.setLastFolder(QFileInfo(chosen).absolutePath());
    // The final name comes from the dialog's completed, for hook answers as well.
    return dialog.completed(chosen);
}

// The previous hook is moved out before the new one is set, so the destructor can put it back.
ScopedSaveDialogHook::ScopedSaveDialogHook(SaveDialogHook hook) : m_previous(std::move(currentHook()))
{
    currentHook() = std::move(hook);
}

ScopedSaveDialogHook::~ScopedSaveDialogHook()
{
    currentHook() = std::move(m_previous);
}

} // namespace custos::ui
