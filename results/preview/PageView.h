#pragma once
// One page of a printed document on screen, as on paper: the sheet white on a grey ground with
// a shadow, at a zoom where 1 is the paper's size at 96 pixels per inch.

#include <QWidget>

namespace custos::results {

class PrintDocument;

class PageView : public QWidget
{
    Q_OBJECT
public:
    PageView(const PrintDocument& document, QWidget* parent = nullptr);

    void showPage(int page, double zoom);
    int page() const { return m_page; }
    double zoom() const { return m_zoom; }
    // The paper's size in pixels at zoom 1.
    QSizeF paperSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PrintDocument& m_document;
    int m_page = 0;
    double m_zoom = 1;
};

} // namespace custos::results
