#pragma once
// What every result window does alike. The frame: its object name and caption, maximised with
// the system menu and the minimise, maximise and close buttons, a vertical layout without
// margins under the result menu bar. The life: FormShow runs on the first show, and closing
// refreshes the main window's dataset the window was opened for. And the steps the windows'
// commands share: showing the original price, the automatic recalculation, the price
// restoration under a suspended summary strip, the product tab the details need and the modal
// detail. The data each window shows, and every statement it runs, belong to its result's data
// class (ResultData).

#include <QDialog>
#include <QString>
#include <utility>

class QAction;
class QTabWidget;
class QVBoxLayout;

namespace custos::data {
class ClientDataSet;
class DataSource;
class TDataModule_Custo;
namespace catalogue {
struct ProductChain;
}
}

namespace custos::grid {
class GridView;
}

namespace custos::ui {
class DBLabel;
}

namespace custos::results {

class ResultData;
class ResultMenuBar;
class SummaryStrip;

class ResultWindow : public QDialog
{
    Q_OBJECT
public:
    ~ResultWindow() override;

    // What the window does when it is first shown.
    virtual void FormShow() = 0;
    // "Atualizar": the window's datasets read again.
    virtual void Atualizar() = 0;
    // "Restaurar Preço Médio Original".
    virtual void RestaurarPrecoMedioOriginal() = 0;
    // "Restaurar Preço": the selected product's original price alone.
    virtual void RestaurarPreco() = 0;
    // "Preço Médio Original": the original price shown or hidden.
    virtual void PrecoMedioOriginal(bool checked) = 0;

    data::TDataModule_Custo& module() const { return m_module; }

protected:
    // refreshedOnClose: the main window's dataset reread when the window closes (none: nothing).
    ResultWindow(data::TDataModule_Custo& module, const QString& objectName, const QString& caption,
                 data::ClientDataSet* refreshedOnClose, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    // The menu bar's "Editar" > "Restaurar Preço Médio Original" and "Restaurar Preço", its
    // price view items and its "Atualizar" button.
    void addRestorationCommand();
    void addPriceViewItems();
    void addRefreshButton();
    // "Exportar" > "Imprimir...": the print preview of data's printed grids as they stand.
    void addPrintPreview(const ResultData& data);
    // The items "Recalcular Automaticamente" and their greyed neighbours of the menu bar.
    void addRecalculationItems();
    void RecalcularAutomaticamente(bool checked);
    // The hidden "Original" price column of view shown or hidden, the "Receita" band widened to
    // hold it, the menu's check following.
    void showOriginalPrice(grid::GridView& view, bool checked);
    // Restoring the generation's prices of dataSet shown in view: asks "Deseja restaurar os
    // preços médios originalmente calculados?" (Yes and No; anything but Yes ends here), clears
    // the user's filter of the view, focuses its first row and has the data restore them in
    // display order (ResultData::restorePrices), the strip's totals following once after the
    // walk, not after each row; true when the prices were restored.
    bool restorePrices(SummaryStrip& strip, ResultData& data, const data::catalogue::ProductChain& products,
                       grid::GridView& view);
    // Restoring the generation's price of the product selected in view (the current product
    // row, its source) alone: asks "Deseja restaurar o preço médio originalmente calculado
    // do produto ...?" (Yes and No) and has the data restore it (ResultData::restorePrice), the
    // product staying selected. Nothing without a selected product.
    void restorePrice(SummaryStrip& strip, const data::catalogue::ProductChain& products, grid::GridView& view);
    // True when page is the current tab of tabs; otherwise the user is told to select it.
    bool productTabSelected(const QTabWidget& tabs, const QWidget* page);
    // A tab page and a tab widget in document mode, found by their object names.
    static QWidget* newPage(const QString& objectName);
    static QTabWidget* newPageControl(const QString& objectName, QWidget* parent);
    // The bold caption over the grids: field of source on background, from the left edge.
    ui::DBLabel* newCaption(data::DataSource* source, const QString& field, const QString& objectName,
                            const QColor& background);

    // The detail window Detail, shown modally over this window.
    template <class Detail, class... Args>
    void execDetail(Args&&... args)
    {
        Detail detail(m_module, std::forward<Args>(args)..., this);
        detail.exec();
    }

    data::TDataModule_Custo& m_module;
    QVBoxLayout* m_layout;
    ResultMenuBar* m_menu;
    QAction* m_PrecoMedioOriginal = nullptr;
    QAction* m_RecalcularAutomaticamente = nullptr;

private:
    data::ClientDataSet* m_refreshedOnClose;
    bool m_shown = false;
};

} // namespace custos::results
