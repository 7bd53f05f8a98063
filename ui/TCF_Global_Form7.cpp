/*
 * Builds a base dialog with a white strip of fixed height across the top, holding a toolbar and a
 * sunken line, and a body widget below that takes the remaining height. Derived windows add
 * buttons through addToolButton and controls to body(). On the first show it fixes its size, or
 * uses that size as a minimum, and centres itself on its screen. A key filter turns Enter into a
 * move to the next focus child.
 */
#include "ui/TCF_Global_Form7.h"

#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QFrame>
#include <QKeyEvent>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

constexpr int kBandHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;
constexpr QSize kButtonSize(70, 26);

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    // The fixed-size hint is the default; setResizable clears it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    WindowPlacement::remember(this);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    // 5 + 30 + 3 = 38 pixels; the top margin of stripLayout supplies the band above the toolbar.
    strip->setFixedHeight(kBandHeight + kToolBarHeight + kBevelHeight);

    m_toolBar = new QToolBar(strip);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setIconSize(QSize(12, 12));
    m_toolBar->setMovable(false);

    auto* bevel = new QFrame(strip);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(kBevelHeight);

    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, kBandHeight, 0, 0);
    stripLayout->setSpacing(0);
    stripLayout->addWidget(m_toolBar);
    stripLayout->addWidget(bevel);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("Body"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    // Stretch 1 gives the body every pixel of height below the strip.
    layout->addWidget(m_body, 1);

    // Enter moves the focus forward and returns true to mark the key as handled; every other key
    // returns false.
    new KeyPreview(this, [this](QKeyEvent* key) {
        if (!isEnterKey(key))
            return false;
        focusNextPrevChild(true);
        return true;
    });
}

QToolButton* TCF_Global_Form7::addToolButton(const QString& objectName, const QString& text)
{
    auto* button = new QToolButton(m_toolBar);
    button->setObjectName(objectName);
    button->setText(text);
    // Each strip button is 70 by 26 pixels, so it fits the 30-pixel toolbar.
    button->setFixedSize(kButtonSize);
    button->setAutoRaise(true);
    m_toolBar->addWidget(button);
    return button;
}

void TCF_Global_Form7::setResizable(bool resizable)
{
    m_resizable = resizable;
    // showEvent reads m_resizable on the first show only, so this has to run before then.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !resizable);
    setSizeGripEnabled(resizable);
}

void TCF_Global_Form7::showEvent(QShowEvent* event)
{
    // Done on the first show only, so later shows keep the size and position the window has by
    // then.
    if (!m_placed) {
        m_placed = true;
        // The size at the first show becomes the floor for a resizable window, or its fixed size
        // otherwise.
        if (m_resizable)
            setMinimumSize(size());
        else
            setFixedSize(size());
        if (const QScreen* screen = this->screen()) {
            // The frame, decorations included, is centred on the screen's available area.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

} // namespace custos::ui
