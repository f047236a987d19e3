/*
 * Turns a widget into a drop target for local files through an event filter on it. Drag enter,
 * drag move and drop each collect the local paths and pick an action with Answer. With no file or
 * no action the event is ignored; otherwise it is accepted with that action. Only a drop stores
 * Files and calls OnDrop, whose answer goes back to the source with a move turned into a copy.
 */
#include "platform/widgets/DropFileTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

DropFileTarget::DropFileTarget(QWidget* target) : QObject(target)
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

QStringList DropFileTarget::LocalFiles(const QDropEvent& event)
{
    QStringList files;
    if (const QMimeData* data = event.mimeData(); data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

Qt::DropAction DropFileTarget::Answer(const QDropEvent& event)
{
    const Qt::DropActions possible = event.possibleActions();
    Qt::DropAction action = event.proposedAction();
    // A move becomes a copy before the check: a source offering Move and Copy gets Copy, while one
    // offering only Move ends in IgnoreAction.
    if (action == Qt::MoveAction)
        action = Qt::CopyAction;
    if ((action == Qt::CopyAction || action == Qt::LinkAction) && possible.testFlag(action))
        return action;
    if (possible.testFlag(Qt::CopyAction))
        return Qt::CopyAction;
    if (possible.testFlag(Qt::LinkAction))
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

bool DropFileTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(*drop);
        Qt::DropAction action = Answer(*drop);
        if (files.isEmpty() || action == Qt::IgnoreAction) {
            drop->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            Files = files;
            if (OnDrop)
                OnDrop(watched, Files, action);
            // Whatever the handler answers, the source never gets a move.
            if (action == Qt::MoveAction)
                action = Qt::CopyAction;
        }
        drop->setDropAction(action);
        drop->accept();
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
