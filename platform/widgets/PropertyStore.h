#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Keeps chosen properties of a window's controls in an INI-form file of its own
// layout (UTF-8 signature, CR LF, one section per control). Values move only when
// StoreTo or RestoreFrom is called; Active is kept for callers that switch it but
// never triggers a load or a save by itself.
//
// Supported properties: "Checked" (check box, radio button), "Text" (line edit,
// combo box), "ItemIndex" (combo box) and "Properties.Items" (combo box; named in
// the file but never written or read, so entry lists always come from the program).
class PropertyStore
{
public:
    static constexpr const char* EmptyStorageName = "empty";

    struct Item
    {
        QWidget* Control;
        QStringList Properties;
    };

    void AddItem(QWidget* control, QStringList properties);
    const QList<Item>& Items() const { return items; }

    QString StorageName = QString::fromLatin1(EmptyStorageName);
    bool Active = false;

    // Rewrites the storage file from scratch (temporary file + rename). Throws Error.
    void StoreTo() const;
    // Applies the values of the storage file; a missing or empty file applies nothing.
    void RestoreFrom() const;

    // The file's bytes as StoreTo writes them.
    QByteArray Serialize() const;
    // Applies the values of an already read file.
    void Apply(const QByteArray& content) const;

private:
    QList<Item> items;
};
