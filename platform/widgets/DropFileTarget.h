#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QDropEvent;
class QWidget;

// Makes a widget a target for files dragged from a file manager. It takes copy and
// link drops; a move is answered as a copy, so the drag source never deletes the file.
class DropFileTarget : public QObject
{
    Q_OBJECT
public:
    explicit DropFileTarget(QWidget* target);

    // The local files of the last drop, in the order the source gave them.
    QStringList Files;
    // Called for a drop with at least one local file. `Effect` comes in as the action
    // the source proposed (never a move) and goes back to the source.
    std::function<void(QObject* Sender, const QStringList& Files, Qt::DropAction& Effect)> OnDrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The action answered for an event, or IgnoreAction when the drop is not taken.
    static Qt::DropAction Answer(const QDropEvent& event);
    static QStringList LocalFiles(const QDropEvent& event);
};
