#pragma once

#include <QAction>

#include <functional>

class ActionList;

// A command of a window: caption, hint, shortcut, tag, icon index and group index,
// an execute handler and an update handler that decides its enabled and visible state.
//
// Run from a bar item, menu entry or shortcut, the command first runs its update
// handler and executes only while that leaves it enabled. Code that wants the handler
// without that test calls the handler itself.
//
// Enabled and visible are kept apart: hiding never disables the command and disabling
// never hides it (Qt's own action would report a hidden action as disabled).
//
// Only SetChecked changes the checked state; a trigger from a widget never toggles it,
// the execute handler decides. Within a group index other than 0, a command that becomes
// checked unchecks the others of its list.
class Action : public QAction
{
    Q_OBJECT
public:
    using Handler = std::function<void(Action* sender)>;

    explicit Action(ActionList* list, const QString& name = QString());
    ~Action() override;

    int Tag = 0;
    int GroupIndex = 0;

    int ImageIndex() const { return imageIndex; }
    // Sets the index into the list's image list and shows that picture.
    void SetImageIndex(int index);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return hint; }
    // The hint shows as tool tip and status tip, followed by the shortcut when there is one.
    void SetHint(const QString& text);
    void SetShortCut(const QKeySequence& key);

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool Visible() const { return visible; }
    void SetVisible(bool value);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value);

    Handler OnExecute;
    Handler OnUpdate;

    // Runs the update handler, if any. Returns true when it was bound.
    bool Update();
    // The user's way: update, then execute while enabled (through the error guard).
    // Returns true when the execute handler ran.
    bool Execute();

    ActionList* List() const { return list; }

private:
    friend class ActionList;
    void Refresh();
    void OnToggled(bool value);

    ActionList* list;
    QString hint;
    int imageIndex = -1;
    bool enabled = true;
    bool visible = true;
    bool settingChecked = false;
};
