/*
 * Each opener builds its result window over the data module with owner as parent. It runs the
 * window modally with exec and destroys it when the opener returns. Bovine slaughter and the
 * industrialized result add the day to their caption. Swine slaughter keeps its caption, and
 * resale ignores the day.
 */
#include "results/ResultOpeners.h"

#include "catalogue/DataModule_Custo.h"
#include "results/TF_Abate.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_RevendaResultado.h"

#include <QLocale>
#include <memory>

namespace custos::results {

namespace {

QString withDay(const QString& caption, const QDate& day)
{
    // Uses the default QLocale's short date, so a caption "X" becomes "X - " followed by that
    // short date.
    return caption + QStringLiteral(" - ") + QLocale().toString(day, QLocale::ShortFormat);
}

} // namespace

void openAbateBovinos(data::TDataModule_Custo& module, QWidget* owner, const QDate& day)
{
    auto window = std::make_unique<TF_Abate>(module, day, owner);
    window->setWindowTitle(withDay(window->windowTitle(), day));
    window->exec();
}

void openAbateSuinos(data::TDataModule_Custo& module, QWidget* owner, const QDate& day)
{
    auto window = std::make_unique<TF_Abate>(module, day, owner);
    window->exec();
}

void openIndustrializadoResultado(data::TDataModule_Custo& module, QWidget* owner, const QDate& day)
{
    auto window = std::make_unique<TF_IndustrializadoResultado>(module, day, owner);
    window->setWindowTitle(withDay(window->windowTitle(), day));
    window->exec();
}

// The day is unnamed because the resale window is built without it.
void openRevendaResultado(data::TDataModule_Custo& module, QWidget* owner, const QDate&)
{
    TF_RevendaResultado window(module, owner);
    window.exec();
}

} // namespace custos::results
