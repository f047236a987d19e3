#pragma once

#include "platform/printing/PrinterObject.h"
#include "platform/base/Error.h"

#include <QList>
#include <QStringList>

// A printer for tests that need none of CUPS: it reports what the test put in and
// records every selection. Installs itself for its life, like ScriptedDialogs.
class FakePrinter : public PrinterObject
{
public:
    FakePrinter() : previous(SetPrinterObject(this)) { }
    ~FakePrinter() override { SetPrinterObject(previous); }
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    QString Device() const override { return device; }
    QString Driver() const override { return driver; }
    QString Port() const override { return port; }
    QByteArray DeviceMode() const override { return block; }
    void SetPrinter(const QString& name, const QByteArray& deviceMode) override
    {
        if (!Queues.contains(name))
            throw Error(QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(name));
        device = name;
        block = deviceMode;
        Selections.append({name, deviceMode});
    }

    QString device, driver, port;
    QByteArray block;
    // The queues SetPrinter accepts.
    QStringList Queues;
    struct Selection
    {
        QString Device;
        QByteArray DeviceMode;
    };
    QList<Selection> Selections;

private:
    PrinterObject* previous;
};
