#pragma once

#include <QString>

#include <cstdint>

// The two registry roots the program uses. Each is stored in its own INI file under
// the XDG config folder: $XDG_CONFIG_HOME/kadrello/registry/HKCU.ini and HKLM.ini.
// There a key is a section named by its path ("Software\Zelmoor\Kadrello\Save") and
// a value a line "name=type:data" (names percent-encoded, "@" is the default value).
enum RegistryRoot {
    HKEY_CURRENT_USER,
    HKEY_LOCAL_MACHINE,
};

// Access masks: a reader may only open and read.
constexpr std::uint32_t KEY_READ = 0x20019;
constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// A registry object on one root with one key open at a time. Key paths use "\" and
// match without regard to letter case. Reading never creates a key; every write
// reaches the root's file at once and atomically. Errors (a value of another type
// than the one read, a write through a reader, a file that cannot be written) raise
// `Error`.
class Registry
{
public:
    explicit Registry(std::uint32_t access = KEY_ALL_ACCESS);

    RegistryRoot RootKey() const { return root; }
    void SetRootKey(RegistryRoot key);

    // Opens `key`; with `canCreate` a missing key is created (not through a reader).
    // False when the key is missing and not created.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    bool KeyExists(const QString& key) const;
    // The open key's path, empty when none is open.
    const QString& CurrentPath() const { return current; }

    bool ValueExists(const QString& name) const;
    // A REG_SZ value; empty text when the value is missing.
    QString ReadString(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    // A REG_DWORD value; a missing value raises `Error`.
    int ReadInteger(const QString& name) const;
    void WriteInteger(const QString& name, int value);

    // The file that holds `root`.
    static QString FileOf(RegistryRoot root);

private:
    QString Stored(const QString& name) const;
    void Write(const QString& name, const QString& stored);

    std::uint32_t access;
    RegistryRoot root = HKEY_CURRENT_USER;
    QString current;
};
