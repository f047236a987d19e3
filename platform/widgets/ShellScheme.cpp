/*
 * Sets up the program's look. ProgramFont picks the first installed of three sans families at 8
 * pt. ApplyLight needs an existing QApplication; it sets the Fusion style, a light palette with
 * the accent as highlight, that font and an application-wide stylesheet. ApplyDark gives a single
 * widget a dark palette, which its children inherit.
 */
#include "platform/widgets/ShellScheme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace ShellScheme {

QFont ProgramFont()
{
    const QStringList families = QFontDatabase::families();
    // The list order is the order of preference; family names are matched without regard to case.
    for (const char* name : {"Tahoma", "Liberation Sans", "DejaVu Sans"}) {
        const QString family = QLatin1String(name);
        if (families.contains(family, Qt::CaseInsensitive)) {
            QFont font(family);
            font.setPointSize(8);
            return font;
        }
    }
    // The fallback keeps the application's current family and changes only its size to 8 pt.
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

void ApplyLight(QApplication& app)
{
    // If the Fusion style cannot be created, the current style stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // The palette is taken after setStyle, so it starts from Fusion's standard palette and only
    // the colours below are changed.
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf3, 0xf3));
    palette.setColor(QPalette::Button, QColor(0xf3, 0xf3, 0xf3));
    palette.setColor(QPalette::Highlight, Accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    QApplication::setFont(ProgramFont());
    // Touch-sized bar buttons and menu entries.
    app.setStyleSheet(QStringLiteral(
        "QToolBar { background: #f3f3f3; border: none; border-bottom: 1px solid #d4d4d4; spacing: 0px; padding: 1px; }"
        "QToolBar QToolButton { padding: 5px 3px; border: 1px solid transparent; border-radius: 2px; }"
        "QToolBar QToolButton:hover { background: #fde3cc; border-color: #f2b27d; }"
        "QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #f9c79b; border-color: #e0701b; }"
        "QToolBar::separator { width: 1px; background: #d0d0d0; margin: 4px 3px; }"
        "QMenu { background: #ffffff; border: 1px solid #c8c8c8; }"
        "QMenu::item { padding: 7px 24px 7px 8px; }"
        "QMenu::item:selected { background: #fde3cc; color: black; }"
        "QMenu::icon { padding-left: 6px; }"
        "QMenu::separator { height: 1px; background: #dddddd; margin: 3px 6px; }"));
}

void ApplyDark(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, DarkBackground);
    palette.setColor(QPalette::WindowText, DarkText);
    palette.setColor(QPalette::Button, DarkRaised);
    palette.setColor(QPalette::ButtonText, DarkText);
    palette.setColor(QPalette::Text, DarkText);
    widget.setPalette(palette);
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // widget.
    widget.setAutoFillBackground(true);
}

} // namespace ShellScheme
