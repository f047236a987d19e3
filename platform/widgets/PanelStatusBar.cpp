/*
 * Draws and hit-tests a dark status bar of text panels. Painting, ShownText and PanelAt all get
 * their geometry from PanelRect, so panel widths follow the bar's current width. Text changes only
 * schedule a repaint. Clickable panels are drawn in the accent colour, emit PanelClicked on a left
 * release and switch the cursor on hover.
 */
#include "platform/widgets/PanelStatusBar.h"

#include "platform/widgets/ShellScheme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int BarHeight = 20;
constexpr int TextMargin = 4;
} // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(BarHeight);
    // Mouse tracking delivers moves with no button pressed, which the hover cursor needs.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ShellScheme::ApplyDark(*this);
}

int PanelStatusBar::AddPanel(int width, const QString& text, bool clickable)
{
    panels.append({width, text, clickable});
    update();
    return PanelCount() - 1;
}

QString PanelStatusBar::PanelText(int index) const
{
    return index >= 0 && index < PanelCount() ? panels.at(index).text : QString();
}

void PanelStatusBar::SetPanelText(int index, const QString& text)
{
    if (index < 0 || index >= PanelCount() || panels[index].text == text)
        return;
    panels[index].text = text;
    update();
}

QRect PanelStatusBar::PanelRect(int index) const
{
    if (index < 0 || index >= PanelCount())
        return {};
    int fixed = 0;
    int stretching = 0;
    for (const Panel& panel : panels) {
        fixed += panel.width;
        stretching += panel.width == 0 ? 1 : 0;
    }
    // Example: a bar 500 wide with panels 100, 0, 150, 0 gives fixed 250 and a share of 125 each,
    // so the third panel starts at 225. Pixels lost to integer division stay unused at the right.
    // Fixed widths beyond the bar leave stretching panels zero wide.
    const int share = stretching ? qMax(0, width() - fixed) / stretching : 0;
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels.at(i).width ? panels.at(i).width : share;
    const int w = panels.at(index).width ? panels.at(index).width : share;
    return QRect(left, 0, w, height());
}

QString PanelStatusBar::ShownText(int index) const
{
    // A panel narrower than both margins gives a negative room, which is clamped to zero below.
    const int room = PanelRect(index).width() - 2 * TextMargin;
    return fontMetrics().elidedText(PanelText(index), Qt::ElideMiddle, qMax(0, room));
}

QSize PanelStatusBar::sizeHint() const
{
    int w = 0;
    for (const Panel& panel : panels)
        w += panel.width ? panel.width : 100;
    return QSize(w, BarHeight);
}

void PanelStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ShellScheme::DarkBackground);
    painter.setPen(QColor(0x4a, 0x4a, 0x4a));
    painter.drawLine(0, 0, width(), 0);
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect r = PanelRect(i);
        if (i > 0) {
            painter.setPen(QColor(0x4a, 0x4a, 0x4a));
            painter.drawLine(r.left(), 4, r.left(), r.bottom() - 4);
        }
        painter.setPen(panels.at(i).clickable ? ShellScheme::AccentLight : ShellScheme::DarkText);
        painter.drawText(r.adjusted(TextMargin, 0, -TextMargin, 0), Qt::AlignVCenter | Qt::AlignLeft, ShownText(i));
    }
}

int PanelStatusBar::PanelAt(const QPoint& pos) const
{
    for (int i = 0; i < PanelCount(); ++i)
        if (PanelRect(i).contains(pos))
            return i;
    return -1;
}

void PanelStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The panel under the release point decides, wherever the press began.
    const int index = PanelAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && panels.at(index).clickable)
        emit PanelClicked(index);
}

void PanelStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    const int index = PanelAt(event->position().toPoint());
    if (index >= 0 && panels.at(index).clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
