/*
 * Builds the styled labels, record-panel items, framed blocks and scrolling tab pages that the day
 * summary is made of. Each cell factory colours its label through paint and picks the text colour
 * with textOn, so text stays readable on any background. valueCell also registers its label in
 * SourceBindings, so the data source is attached when bind runs, not when the cell is made.
 * framedBlock boxes finished content under a bold caption. scrollingPage makes a tab sheet scroll
 * the widget it returns.
 */
#include "dayproc/SummaryCells.h"

#include "ui/DBLabel.h"
#include "ui/LineLabel.h"
#include "dayproc/SourceBindings.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace custos::dayproc {

namespace {

// Sets both the Window and WindowText roles. Auto fill is needed because a label does not paint
// its Window colour without it.
void paint(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// Works on a copy of the current font, so family and size are kept and only the weight changes.
void embolden(QLabel* label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

} // namespace

QColor textOn(const QColor& background)
{
    // The threshold 140 is on HSL lightness, which runs from 0 to 255. For example, dayHeader
    // (0,128,255) has lightness about 127 and gets white text. elaboration (130,192,255) has about
    // 192 and gets navy text, as does the white cell colour at 255.
    return background.lightness() < 140 ? QColor(Qt::white) : colours::navy;
}

QLabel* titleBand(QWidget* parent, const QString& objectName, const QString& text)
{
    // The parent takes ownership of the band, so the caller does not delete it.
    auto* band = new ui::LineLabel(text, parent);
    band->setObjectName(objectName);
    band->setAlignment(Qt::AlignCenter);
    band->setFixedHeight(26);
    paint(band, colours::titleBand, Qt::white);
    QFont f = band->font();
    f.setBold(true);
    f.setPixelSize(15);
    band->setFont(f);
    return band;
}

QLabel* headerCell(QWidget* parent, const QString& text, const QColor& background)
{
    // Unlike captionCell and unitCell, the header is centred and bold. Its text colour still comes
    // from textOn, so a light header colour would get navy text.
    auto* label = new ui::LineLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    paint(label, background, textOn(background));
    embolden(label);
    return label;
}

QLabel* captionCell(QWidget* parent, const QString& text, const QColor& background)
{
    auto* label = new ui::LineLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Captions are indented 3 pixels and units only 2. Apart from that, the two factories build
    // the same left-aligned, unbolded label.
    label->setIndent(3);
    paint(label, background, textOn(background));
    return label;
}

QLabel* unitCell(QWidget* parent, const QString& text, const QColor& background)
{
    auto* label = new ui::LineLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    paint(label, background, textOn(background));
    return label;
}

ui::DBLabel* valueCell(QWidget* parent, SourceBindings& bindings, const QString& sourceName, const QString& field,
                       const QColor& background, bool bold)
{
    auto* label = new ui::DBLabel(parent);
    // The object name joins source and field. For example, "DS_Peso_Vivo" and "PESO_VIVO" give
    // "DS_Peso_Vivo_PESO_VIVO".
    label->setObjectName(sourceName + u'_' + field);
    label->setDataField(field);
    label->setIndent(3);
    paint(label, background, textOn(background));
    if (bold)
        embolden(label);
    // Until bindings.bind runs with a module, the label has no data source and shows no value.
    bindings.add(label, sourceName);
    return label;
}

// The field serves as both the item's name and its data field. Alignment is left at the Item
// default, unlike fixedItem.
ui::RecordPanel::Item boundItem(const QString& field, const QRect& rect, const QColor& background)
{
    ui::RecordPanel::Item item;
    item.name = field;
    item.dataField = field;
    item.rect = rect;
    item.background = background;
    item.color = textOn(background);
    return item;
}

// Carries fixed text and no data field, left-aligned and vertically centred.
ui::RecordPanel::Item fixedItem(const QString& name, const QString& text, const QRect& rect, const QColor& background)
{
    ui::RecordPanel::Item item;
    item.name = name;
    item.text = text;
    item.rect = rect;
    item.background = background;
    item.color = textOn(background);
    item.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return item;
}

} // namespace custos::dayproc

namespace custos::dayproc {

// The content is reparented to the frame. The frame's size is frozen to the layout's size hint at
// this moment, so the content must already be fully built and sized before the call.
QFrame* framedBlock(QWidget* parent, const QString& frameName, const QString& title, QWidget* content)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(frameName);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    auto* caption = new QLabel(title, frame);
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSize(10);
    caption->setFont(f);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    content->setParent(frame);
    layout->addWidget(content);
    // Later growth of the content is clipped, because the frame keeps this fixed size.
    frame->setFixedSize(layout->sizeHint());
    return frame;
}

} // namespace custos::dayproc

namespace custos::dayproc {

// The tab sheet gets a margin-free layout holding a frameless scroll area. The returned contents
// widget is named after the sheet with "_Conteudo" appended.
QWidget* scrollingPage(QWidget* tabSheet)
{
    auto* layout = new QVBoxLayout(tabSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(tabSheet);
    scroll->setFrameShape(QFrame::NoFrame);
    // With a resizable widget, the contents stretch to the viewport. Scroll bars appear only when
    // the contents need more room than the viewport has.
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget(scroll);
    contents->setObjectName(tabSheet->objectName() + QStringLiteral("_Conteudo"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    // Children created under the contents inherit Verdana at 11 pixels unless they set their own
    // font.
    contents->setFont(verdana);
    scroll->setWidget(contents);
    layout->addWidget(scroll);
    return contents;
}

} // namespace custos::dayproc
