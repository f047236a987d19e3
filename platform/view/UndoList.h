#pragma once

#include "platform/view/UndoSnapshot.h"

#include <deque>
#include <memory>

// The view's list of picture snapshots, newest last. Only the newest snapshot stays
// an unpacked picture; older ones are packed and spilled (UndoSnapshot::Compact) on a
// background thread, so ten snapshots of a large photo cost little more memory than
// one and the command that takes a snapshot does not wait for the packing.
class UndoList
{
public:
    static constexpr int DefaultLimit = 10;

    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }

    int Limit() const { return limit; }
    // Keeps at least one snapshot; shrinking drops the oldest ones.
    void SetLimit(int value);

    // Takes a snapshot; at the limit the oldest one goes first.
    void Push(const Picture& picture, int layer);
    // The newest snapshot; the list must not be empty.
    const UndoSnapshot& Newest() const { return *items.back(); }
    void DropNewest();
    void Clear() { items.clear(); }

private:
    void Trim();

    std::deque<std::unique_ptr<UndoSnapshot>> items;
    int limit = DefaultLimit;
};
