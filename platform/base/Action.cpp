/*
 * Ties a QAction to its ActionList: the action registers itself on construction and leaves the
 * list on destruction. A trigger goes through Execute, which runs the update handler and then the
 * execute handler under RunGuarded. Enabled and visible are kept in fields of their own, and a
 * settingChecked flag separates SetChecked's own changes from toggles that OnToggled takes back.
 */
#include "platform/base/Action.h"

#include "platform/base/ActionList.h"
#include "platform/base/ErrorBox.h"

Action::Action(ActionList* owner, const QString& name) : QAction(owner), list(owner)
{
    setObjectName(name);
    list->Add(this);
    connect(this, &QAction::triggered, this, [this] { Execute(); });
    connect(this, &QAction::toggled, this, &Action::OnToggled);
}

Action::~Action()
{
    // The list is null once ActionList's destructor has detached its actions.
    if (list)
        list->Remove(this);
}

void Action::SetImageIndex(int index)
{
    imageIndex = index;
    // Needs a list: the icon comes from the list's image lookup.
    setIcon(list->Image(index));
}

void Action::SetHint(const QString& text)
{
    hint = text;
    Refresh();
}

void Action::SetShortCut(const QKeySequence& key)
{
    setShortcut(key);
    Refresh();
}

void Action::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    setEnabled(value);
}

void Action::SetVisible(bool value)
{
    if (visible == value)
        return;
    visible = value;
    setVisible(value);
    // Qt disables a hidden action; bring back our own state for when it shows again.
    setEnabled(enabled);
}

void Action::SetChecked(bool value)
{
    if (value && !isCheckable())
        setCheckable(true);
    // Marks the change as ours so that OnToggled, run by the toggled signal inside setChecked,
    // leaves it in place.
    settingChecked = true;
    setChecked(value);
    settingChecked = false;
    // Group 0 means no group, so checking never unchecks the others there.
    if (value && GroupIndex != 0)
        list->UncheckGroup(this);
}

bool Action::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

bool Action::Execute()
{
    // Runs first, so the enabled test below sees what the update handler has just set.
    Update();
    if (!enabled || !OnExecute)
        return false;
    // RunGuarded shows any exception, so Execute returns true even when the handler threw.
    RunGuarded([this] { OnExecute(this); });
    return true;
}

void Action::Refresh()
{
    // For example, caption "&Open" with no hint and shortcut Ctrl+O gives the tip "Open (Ctrl+O)".
    QString tip = hint.isEmpty() ? text() : hint;
    tip.remove(QLatin1Char('&'));
    if (!shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(shortcut().toString(QKeySequence::NativeText));
    setToolTip(tip);
    setStatusTip(hint);
}

void Action::OnToggled(bool value)
{
    // A widget's trigger toggles a checkable QAction by itself; take that back, the
    // execute handler sets the checked state.
    if (settingChecked)
        return;
    settingChecked = true;
    // Setting the opposite state emits toggled again; the flag keeps that call from reverting once
    // more.
    setChecked(!value);
    settingChecked = false;
}
