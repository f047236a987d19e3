#pragma once

#include <QFrame>

class QAction;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// The popup of a ribbon's application button: a column of commands, a side pane with
// a heading, and a row of buttons along the bottom. Choosing an entry closes the popup
// first, then runs the command, so a window the command opens is not covered.
class ApplicationMenu : public QFrame
{
    Q_OBJECT
public:
    explicit ApplicationMenu(QWidget* parent = nullptr);

    QToolButton* AddItem(QAction* action);
    void AddSeparator();
    QToolButton* AddBottomButton(QAction* action);
    void SetSidePaneHeader(const QString& text);
    QString SidePaneHeader() const;

    // The commands in their order, separators as null entries.
    const QList<QAction*>& Items() const { return items; }
    const QList<QAction*>& BottomItems() const { return bottomItems; }

    void Popup(const QPoint& globalPos);

private:
    QToolButton* MakeButton(QAction* action);

    QVBoxLayout* itemColumn;
    QHBoxLayout* bottomRow;
    QLabel* sideHeader;
    QList<QAction*> items;
    QList<QAction*> bottomItems;
};
