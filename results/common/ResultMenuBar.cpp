/*
 * Builds the result windows' menu bar item by item. menu() finds a top-level menu by caption or
 * appends it, so menus appear in the order they are first named. Commands, check items and the
 * refresh button run their functions through ui::guarded with the bar's parent window, taken when
 * each item is added. The "Excel" item looks up m_excelExport only when triggered, so
 * setExcelExport may come before or after addExportMenu. disableExcelExport clears that function
 * and greys the item.
 */
#include "results/common/ResultMenuBar.h"

#include "ui/ErrorDisplay.h"

#include <QStyle>
#include <QToolButton>

namespace custos::results {

ResultMenuBar::ResultMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenu"));
    // A non-native bar stays inside the result window instead of being handed to the platform's
    // global menu bar.
    setNativeMenuBar(false);
    setAccessibleName(QStringLiteral("Menu de Opções"));
}

QMenu* ResultMenuBar::menu(const QString& caption)
{
    // Captions are compared exactly, '&' included, so "&Exibir" and "Exibir" would be two menus.
    for (QAction* action : actions())
        if (action->menu() && action->text() == caption)
            return action->menu();
    QMenu* created = addMenu(caption);
    // Ampersands are dropped from the object name: "&Exportar" gives "MenuExportar".
    created->setObjectName(QStringLiteral("Menu") + QString(caption).remove(QLatin1Char('&')));
    return created;
}

QAction* ResultMenuBar::addCommand(const QString& menuCaption, const QString& text, const QString& objectName,
                                   std::function<void()> action)
{
    QAction* item = menu(menuCaption)->addAction(text);
    item->setObjectName(objectName);
    // The window is the parent at the moment the item is added; a later reparenting does not
    // change what the handler gets.
    QWidget* window = parentWidget();
    connect(item, &QAction::triggered, this, [window, action] { ui::guarded(window, action); });
    return item;
}

QAction* ResultMenuBar::addCheck(const QString& menuCaption, const QString& text, const QString& objectName,
                                 bool checked, std::function<void(bool)> action)
{
    QAction* item = menu(menuCaption)->addAction(text);
    item->setObjectName(objectName);
    item->setCheckable(true);
    item->setChecked(checked);
    QWidget* window = parentWidget();
    // The inner function captures on by reference, and it is handed to guarded within the same
    // call.
    connect(item, &QAction::triggered, this, [window, action](bool on) { ui::guarded(window, [&] { action(on); }); });
    return item;
}

QAction* ResultMenuBar::addDisabled(const QString& menuCaption, const QString& text, const QString& objectName)
{
    QAction* item = menu(menuCaption)->addAction(text);
    item->setObjectName(objectName);
    item->setEnabled(false);
    return item;
}

QMenu* ResultMenuBar::addDisabledSubmenu(const QString& menuCaption, const QString& text, const QString& objectName,
                                         const QList<QPair<QString, bool>>& items)
{
    QMenu* sub = menu(menuCaption)->addMenu(text);
    sub->setObjectName(objectName);
    // Only entries whose flag is true are checkable; none of them is connected to anything.
    for (const auto& [itemText, checkable] : items)
        sub->addAction(itemText)->setCheckable(checkable);
    // Only the submenu's own entry is disabled, which greys it and keeps its items out of reach.
    sub->menuAction()->setEnabled(false);
    return sub;
}

QAction* ResultMenuBar::addPriceViewItems(std::function<void(bool)> priceView)
{
    QAction* check = addCheck(QStringLiteral("Exibir"), QStringLiteral("Preço Médio Original"),
                              QStringLiteral("PrecoMedioOriginal"), false, std::move(priceView));
    addDisabled(QStringLiteral("Exibir"), QStringLiteral("Resumo"), QStringLiteral("Resumo"));
    return check;
}

QAction* ResultMenuBar::addRecalculationItems(bool checked, std::function<void(bool)> recalculation)
{
    QAction* check = addCheck(QStringLiteral("Exibir"), QStringLiteral("Recalcular Automaticamente"),
                              QStringLiteral("RecalcularAutomaticamente"), checked, std::move(recalculation));
    addGreyedItems();
    return check;
}

void ResultMenuBar::addGreyedItems()
{
    addDisabledSubmenu(QStringLiteral("Exibir"), QStringLiteral("Grupos"), QStringLiteral("Grupos"),
                       {{QStringLiteral("Produção"), true},
                        {QStringLiteral("Receita"), true},
                        {QStringLiteral("Custo Produção"), false},
                        {QStringLiteral("Impostos"), false},
                        {QStringLiteral("Despesas"), false}});
    addDisabled(QStringLiteral("Ferramentas"), QStringLiteral("Calculadora"), QStringLiteral("Calculadora"));
    addDisabled(QStringLiteral("Ferramentas"), QStringLiteral("Enviar por e-mail"), QStringLiteral("EnviarEmail"));
}

void ResultMenuBar::addExportMenu(std::function<void()> tabelaPrecos)
{
    // The stored function is read at trigger time, and an empty one makes "Excel" do nothing.
    m_excel = addCommand(QStringLiteral("Exportar"), QStringLiteral("Excel"), QStringLiteral("Excel"), [this] {
        if (m_excelExport)
            m_excelExport();
    });
    menu(QStringLiteral("Exportar"))->addSeparator();
    addCommand(QStringLiteral("Exportar"), QStringLiteral("Tabela de Preços"), QStringLiteral("TabelaPrecos"),
               [tabelaPrecos] {
                   // The default, empty tabelaPrecos makes "Tabela de Preços" do nothing.
                   if (tabelaPrecos)
                       tabelaPrecos();
               });
}

void ResultMenuBar::setExcelExport(std::function<void()> exportGrids)
{
    m_excelExport = std::move(exportGrids);
}

QToolButton* ResultMenuBar::addRefreshButton(std::function<void()> refresh)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Atualizar"));
    button->setText(QStringLiteral("Atualizar"));
    button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    QFont font = button->font();
    font.setBold(true);
    // The button's font is enlarged by a quarter, so for example 8 points becomes 10.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    button->setFont(font);
    QWidget* window = parentWidget();
    connect(button, &QToolButton::clicked, this, [window, refresh] { ui::guarded(window, refresh); });
    setCornerWidget(button, Qt::TopRightCorner);
    return button;
}

void ResultMenuBar::disableExcelExport()
{
    m_excelExport = {};
    // m_excel stays null until addExportMenu has run, so disabling before that only clears the
    // function.
    if (m_excel)
        m_excel->setEnabled(false);
}

} // namespace custos::results
