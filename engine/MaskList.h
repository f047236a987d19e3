#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The template list "MaskList.qjx": one entry per line, display name "=" file name.
namespace MaskList {

// Lines of a text file as the program's string lists read them: a byte-order mark
// selects UTF-8 or UTF-16 (either byte order), anything else is Windows-1252; CR,
// LF and CR LF end a line; a line break at the very end adds no empty line.
QStringList DecodeLines(QByteArrayView data);

// The entries of the list file. A file that cannot be opened throws Error.
QStringList Read(const QString& fileName);

// The text before the first "=", or empty for a line without "=".
QString EntryName(const QString& entry);
// The text after the first "=", or empty for a line without "=".
QString EntryFile(const QString& entry);

// The path of the file `relative` names inside `folder`, or empty when there is none.
// Template folders come from Windows, where names match without regard to letter case
// and "\\" separates folders: "Sub\\x.MSK" finds "sub/x.msk". An exact match wins.
QString FindFile(const QString& folder, const QString& relative);

// The path of entry `index`'s file in `maskDir` (found as FindFile finds it), or empty
// when no such file exists.
// A negative index (nothing chosen) gives empty; an index past the end throws
// Error("List index out of bounds (<index>)").
QString FilePath(const QString& maskDir, const QStringList& entries, int index);

} // namespace MaskList
