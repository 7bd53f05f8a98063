#pragma once
// "Visualização": the print preview of a document's pages. Page navigation (first, previous,
// next, last and the page number), zoom (the whole page, the page's width, percentages),
// "Imprimir" through the platform's print dialog (the pages laid out again for the paper and
// orientation chosen there) and "Salvar PDF" through the data module's save dialog. The window
// keeps its own copy of the pages: a refresh of the result behind it does not change them.

#include "results/print/PrintDocument.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::results {

class PageView;

class TF_Visualizacao : public QDialog
{
    Q_OBJECT
public:
    TF_Visualizacao(data::TDataModule_Custo& module, PrintDocument document, QWidget* parent = nullptr);
    ~TF_Visualizacao() override;

    // Shown over parent, modal to the application, released when closed.
    static TF_Visualizacao* preview(data::TDataModule_Custo& module, PrintDocument document, QWidget* parent);

    const PrintDocument& document() const { return m_document; }
    int currentPage() const; // from 0
    double zoom() const;

    enum ZoomItem { PaginaInteira, LarguraPagina };

    void Imprimir();
    // The file written; empty when the user cancelled.
    QString SalvarPDF();

protected:
    // The visible area resized: the page fitted to it again (whole page, page's width).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* newButton(const QString& objectName, const QString& text, int icon);
    void goToPage(int page);
    void applyZoom();
    void updateNavigation();

    data::TDataModule_Custo& m_module;
    PrintDocument m_document;
    QToolButton* m_btnPrimeira;
    QToolButton* m_btnAnterior;
    QSpinBox* m_edPagina;
    QLabel* m_lbPaginas;
    QToolButton* m_btnProxima;
    QToolButton* m_btnUltima;
    QComboBox* m_cbZoom;
    QToolButton* m_btnImprimir;
    QToolButton* m_btnSalvarPDF;
    QToolButton* m_btnFechar;
    QScrollArea* m_ScrollBox;
    PageView* m_page;
    bool m_zooming = false;
};

} // namespace custos::results
