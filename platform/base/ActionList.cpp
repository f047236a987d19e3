#include "platform/base/ActionList.h"

#include "platform/base/Action.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

ActionList::ActionList(QObject* parent) : QObject(parent)
{
    // The dispatcher is about to wait for events: the application is idle. An update
    // that changes nothing posts no event, so this does not keep the loop awake.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(
            QCoreApplication::instance() ? QCoreApplication::instance()->thread() : QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ActionList::OnIdle);
}

ActionList::~ActionList()
{
    for (Action* action : std::as_const(actions))
        action->list = nullptr;
}

Action* ActionList::Find(const QString& name) const
{
    for (Action* action : actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void ActionList::SetImages(ImageLookup lookup)
{
    images = std::move(lookup);
    for (Action* action : std::as_const(actions))
        action->SetImageIndex(action->ImageIndex());
}

QIcon ActionList::Image(int index) const { return images && index >= 0 ? images(index) : QIcon(); }

void ActionList::UpdateActions()
{
    // Coalesced: an update handler that runs a nested loop does not start another pass.
    if (updating)
        return;
    updating = true;
    const QList<Action*> snapshot = actions;
    for (Action* action : snapshot)
        action->Update();
    updating = false;
}

void ActionList::Add(Action* action) { actions.append(action); }

void ActionList::Remove(Action* action) { actions.removeOne(action); }

void ActionList::UncheckGroup(const Action* checkedAction)
{
    for (Action* action : std::as_const(actions))
        if (action != checkedAction && action->GroupIndex == checkedAction->GroupIndex && action->Checked())
            action->SetChecked(false);
}

void ActionList::OnIdle() { UpdateActions(); }
