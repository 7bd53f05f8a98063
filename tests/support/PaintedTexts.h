#pragma once
// The texts a widget paints, each with the point it is drawn at: the widget rendered onto a
// device whose paint engine keeps the text items and draws nothing else. What a user reads is
// what a test reads, elision marks included.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>
#include <vector>

namespace custos::test {

struct PaintedText
{
    QPointF at; // the start of the text's baseline, in the widget's coordinates
    QString text;
};

class PaintedTexts : public QPaintDevice
{
public:
    // Renders widget (its children too) and keeps what it painted.
    explicit PaintedTexts(QWidget& widget) : m_size(widget.size())
    {
        widget.render(this);
    }

    const std::vector<PaintedText>& texts() const { return m_engine.texts; }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            texts.push_back({m_transform.map(p), item.text()});
        }
        Type type() const override { return User; }

        std::vector<PaintedText> texts;

    private:
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};

} // namespace custos::test
