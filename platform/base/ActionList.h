#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

#include <functional>

class Action;

// The commands of one window. Updates every command whenever the application goes
// idle (the GUI thread's event dispatcher is about to wait), and keeps the checked
// state exclusive within each group index.
class ActionList : public QObject
{
    Q_OBJECT
public:
    explicit ActionList(QObject* parent = nullptr);
    ~ActionList() override;

    const QList<Action*>& Actions() const { return actions; }
    Action* Find(const QString& name) const;

    // Pictures of the commands' image indices; `lookup` returns a null icon for a bad index.
    using ImageLookup = std::function<QIcon(int index)>;
    void SetImages(ImageLookup lookup);
    QIcon Image(int index) const;

    // Runs every update handler once.
    void UpdateActions();

private:
    friend class Action;
    void Add(Action* action);
    void Remove(Action* action);
    void UncheckGroup(const Action* checkedAction);
    void OnIdle();

    QList<Action*> actions;
    ImageLookup images;
    bool updating = false;
};
