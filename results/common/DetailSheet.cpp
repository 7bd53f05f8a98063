/*
 * Builds a product sheet as a grid layout with one row per DetailLine. Column 0 holds the caption,
 * with an optional "Detalhes..." link. Column 1 holds the total, column 2 the figure per kilogram
 * and column 4 the parameter, under the "Parâmetros" / "Utilizados" heading. Each figure is a
 * DBLabel bound to a field of the sheet's data source. Each widget is named from the line's name,
 * an underscore and a suffix, so part() and link() can find it later with findChild.
 */
#include "results/common/DetailSheet.h"

#include "ui/DBLabel.h"

#include <QGridLayout>
#include <QLabel>

namespace custos::results {

namespace {

const QColor kBand(0x3A, 0x6E, 0xA5);
const QColor kHighlight(0xDE, 0xE8, 0xF5);
const QColor kNavy(0x00, 0x00, 0x80);
constexpr int kComponentIndent = 24;

// Sets only the text colour unless a valid background is given; the default QColor() is invalid,
// so the widget is then left unfilled and shows its parent's background.
void colour(QWidget* w, const QColor& text, const QColor& background = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

} // namespace

// Names and field names are read as Latin-1 and the caption as UTF-8, since captions carry
// accented letters such as "Comissão". total2, the flags and parameterText are not set here and
// keep their defaults.
DetailLine detailLine(const char* name, const char* caption, const char* total, const char* perKg,
                      const char* parameter)
{
    DetailLine l;
    l.name = QString::fromLatin1(name);
    l.caption = QString::fromUtf8(caption);
    l.total = QString::fromLatin1(total);
    l.perKg = QString::fromLatin1(perKg);
    l.parameter = QString::fromLatin1(parameter);
    return l;
}

DetailSheet::DetailSheet(data::DataSource* source, QWidget* parent) : QWidget(parent), m_source(source)
{
    setObjectName(QStringLiteral("DetailSheet"));
    m_grid = new QGridLayout(this);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Parâmetros"));
    auto* subheading = new QLabel(QStringLiteral("Utilizados"));
    for (QLabel* l : {heading, subheading}) {
        l->setAlignment(Qt::AlignCenter);
        colour(l, Qt::white, kBand);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    m_grid->addWidget(heading, 0, 4);
    m_grid->addWidget(subheading, 1, 4);
    // Column 5 takes all spare width, so columns 0 to 4 keep their natural widths and stay packed
    // to the left.
    m_grid->setColumnStretch(5, 1);
}

void DetailSheet::addLine(const DetailLine& line)
{
    // Each call uses the next row, so rows appear in the order the lines are added.
    const int row = m_row++;
    // On a highlighted line every cell of the row gets the light blue fill. Otherwise the invalid
    // colour leaves the cells unfilled.
    const QColor background = line.highlighted ? kHighlight : QColor();
    auto named = [&](QWidget* w, const char* suffix) {
        w->setObjectName(line.name + QLatin1Char('_') + QLatin1String(suffix));
        colour(w, kNavy, background);
        return w;
    };
    auto bound = [&](const QString& field, const char* suffix) {
        auto* label = new ui::DBLabel(m_source, field);
        named(label, suffix);
        return label;
    };
    auto* caption = new QLabel(line.caption);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colour(caption, Qt::black, background);
    // With a link, column 0 holds a box with "Detalhes..." on the left, a stretch, and the caption
    // on the right.
    if (line.link) {
        auto* box = new QWidget;
        colour(box, Qt::black, background);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto* link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000FF\">Detalhes...</a>"));
        named(link, "Link");
        h->addWidget(link);
        h->addStretch(1);
        h->addWidget(caption);
        m_grid->addWidget(box, row, 0);
    } else {
        m_grid->addWidget(caption, row, 0);
    }
    // An empty field name means the line has no widget in that column.
    if (!line.total.isEmpty()) {
        if (line.total2.isEmpty()) {
            m_grid->addWidget(bound(line.total, "Total"), row, 1);
        } else {
            auto* box = new QWidget;
            colour(box, kNavy, background);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            ui::DBLabel* code = bound(line.total, "Total");
            code->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            ui::DBLabel* description = bound(line.total2, "Total2");
            description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            h->addWidget(code);
            h->addWidget(description, 1);
            m_grid->addWidget(box, row, 1, 1, 3);
        }
    }
    if (!line.perKg.isEmpty()) {
        ui::DBLabel* perKg = bound(line.perKg, "Kg");
        // A component line's figure per kilogram is indented by 24 pixels to set it under its
        // parent line.
        if (line.component)
            perKg->setIndent(kComponentIndent);
        m_grid->addWidget(perKg, row, 2);
    }
    if (!line.parameter.isEmpty()) {
        ui::DBLabel* parameter = bound(line.parameter, "Parametro");
        colour(parameter, Qt::gray, background);
        m_grid->addWidget(parameter, row, 4);
    }
    if (!line.parameterText.isEmpty()) {
        auto* text = new QLabel(line.parameterText);
        named(text, "Texto");
        colour(text, Qt::gray, background);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(text, row, 4);
    }
}

// Looks a cell up by the same naming that addLine uses. For example, name "Receita" with suffix
// "Kg" finds "Receita_Kg". The result is null when that line has no such cell.
QWidget* DetailSheet::part(const QString& name, const char* suffix) const
{
    return findChild<QWidget*>(name + QLatin1Char('_') + QLatin1String(suffix));
}

// Null when the line was added without a link.
QLabel* DetailSheet::link(const QString& name) const
{
    return findChild<QLabel*>(name + QStringLiteral("_Link"));
}

} // namespace custos::results
