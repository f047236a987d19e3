#pragma once

#include <QListWidget>

// A list box that reports the user's clicks: Click when the user clicks an entry
// or moves the selection with the keyboard, DblClick on a double-click. Selection
// changes made by the program report nothing.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // The selected entry, or -1. An entry that only has the keyboard focus (after
    // Ctrl+Space or Ctrl+click took its selection away) is not chosen.
    int ItemIndex() const;

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
