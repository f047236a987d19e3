/*
 * Keeps a header and a footer flag for each attached widget and answers that widget's tool-tip
 * events with rich text built from them, in place of its own tool tip. Entries are dropped when
 * their widget is destroyed. Footer is read each time a tip is built, so changing it affects only
 * later tips.
 */
#include "platform/widgets/ScreenTips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

ScreenTips::ScreenTips(QObject* parent) : QObject(parent) { }

void ScreenTips::Attach(QWidget* widget, const QString& header, bool showFooter)
{
    tips.insert(widget, {header, showFooter});
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { tips.remove(gone); });
}

QString ScreenTips::TipText(const QWidget* widget) const
{
    const auto it = tips.constFind(widget);
    if (it == tips.constEnd())
        return {};
    // Escaping makes any markup in the header or footer show literally.
    QString text = QStringLiteral("<b>%1</b>").arg(it->header.toHtmlEscaped());
    if (it->showFooter && !Footer.isEmpty())
        text += QStringLiteral("<hr/><span style=\"color:#606060\">%1</span>").arg(Footer.toHtmlEscaped());
    return text;
}

bool ScreenTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && tips.contains(watched)) {
        auto* widget = static_cast<QWidget*>(watched);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), TipText(widget), widget);
        // Returning true stops the widget's own tool-tip handling.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
