#pragma once

#include <QString>
#include <QStringList>

// An INI file with the profile-string rules: section and key names match without
// regard to letter case (one character at a time, see NameCase) and without blanks
// around them, on every path, as they are written trimmed; sections keep their order
// in the file and new ones are appended; a written key of an existing section stays
// where it is. Every write reaches the disk at once and atomically (temporary file +
// rename), so a crash leaves the old or the new file, never a truncated one. A missing
// file reads as empty. Files are read and written as UTF-8.
//
// Nothing is cached: every call reads the file anew, so two objects on one file see
// each other's writes. A write that cannot reach the disk raises `Error` and leaves
// the file as it was. Names and values are single lines: a line break in a section
// or key name, a "=" in a key name or a "]" in a section name raises `Error` rather
// than letting a value plant other keys in the file; so does a section name of blanks
// only, which would be written as an empty one.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    // Raises `Error` for a section name that the file cannot hold (see above).
    static void CheckSectionName(const QString& section);

    const QString& FileName() const { return path; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal (optionally signed) or hexadecimal with "0x" or "$"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);

    // Section names in file order.
    void ReadSections(QStringList& list) const;
    // Key names of one section in file order.
    void ReadSection(const QString& section, QStringList& list) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Appends `section` without keys when it is missing.
    void AddSection(const QString& section);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

private:
    QString path;
};
