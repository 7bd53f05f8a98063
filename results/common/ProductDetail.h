#pragma once
// What the product detail windows of the result windows have in common: a white, vertically
// scrolling window (no horizontal bar, only a close button) with the product sheet on top, the
// average price panel (the sales orders behind the average price, over the price period) and
// the packaging panel, and at the bottom the chart of the product's price and cost per kilogram
// day by day from the start of its price period to its day (PanelEvolucaoPreco); the links "Detalhes..." of the lines "Receita" and
// "Embalagem" scroll to the panels, each "Topo" back to the top. Each window adds its sheet's
// lines and its rules (FormShow, run once when first shown, errors shown).
//
// The order grid lists the order query the window's data opened; the packaging grid lists its
// Q_Consumo, the chart its price history (ProductDetailData), drawn once FormShow has opened them. Nothing is changed in the database.

#include "results/common/DetailSheet.h"

#include <QColor>
#include <QDialog>
#include <vector>

class QScrollArea;

namespace custos::results {

class DetailPanel;
class PriceHistoryChart;
class ProductDetailData;

struct ProductDetailLayout
{
    const char* objectName;
    const char* caption;
    QColor titleColour;             // of the panels' titles
    int pricePanelHeight;
    bool totalBeforeAverageCost;    // packaging column order: "Total" before "Custo Médio"
};

class ProductDetail : public QDialog
{
    Q_OBJECT
public:
    ~ProductDetail() override;

    virtual void FormShow() = 0;

    void scrollToPricePanel();
    void scrollToPackagingPanel();
    void scrollToTop();

    DetailSheet* sheet() const { return m_sheet; }

protected:
    // The window takes data over as its child.
    ProductDetail(const ProductDetailLayout& layout, ProductDetailData* data, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Lines of the sheet, after those added before.
    void addLines(const std::vector<DetailLine>& lines);
    // The lines every detail has: the product's code and description, the revenue (highlighted,
    // with "Detalhes..." to the orders, its parameter the field given, "" for none) and the
    // packaging ("Detalhes..." to the consumption, its parameter column the text given).
    static DetailLine productLine();
    static DetailLine revenueLine(const char* parameter);
    static DetailLine packagingLine(const QString& parameterText);
    // The lines every detail ends with: the taxes and expenses of the sale with their
    // parameters, "ICMS" to "Administrativo", the total cost captioned costCaption and the
    // result captioned resultCaption, highlighted.
    static std::vector<DetailLine> closingLines(const char* costCaption, const char* resultCaption);
    // "Valor Bruto" of the order grid shown (the orders listed carry it) or hidden.
    void showGrossValue(bool shown);
    // The price panel and the revenue line's link, shown (at the panel's height) or hidden (the
    // panel then 1 high, the packaging following the sheet).
    void setPricePanelShown(bool shown);

private:
    void buildPricePanel(QWidget* content);
    void buildPackagingPanel(QWidget* content);
    void drawPriceHistory();

    ProductDetailLayout m_layout;
    ProductDetailData* m_data;
    bool m_shown = false;

    QScrollArea* m_scroll;
    DetailSheet* m_sheet;
    DetailPanel* m_pricePanel;
    DetailPanel* m_packagingPanel;
    PriceHistoryChart* m_ChartPrecoCusto;
    DetailPanel* m_historyPanel;
};

} // namespace custos::results
