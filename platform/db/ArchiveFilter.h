#pragma once

#include <QString>
#include <QStringList>

// The find panel's query over the archive table: a row is shown when every word typed
// is found in it, in any order and without regard to letter case: at the start of a
// word of its keywords (through the keyword index), or anywhere in its file name, its
// template name or its date and time as the card shows them.
struct ArchiveFilter
{
    // The WHERE clause, empty for no words; its parameters are Params(), in order.
    QString Where;
    QStringList Params;
};

ArchiveFilter BuildArchiveFilter(const QString& typed);
