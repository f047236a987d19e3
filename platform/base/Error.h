#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The program's own error: carries the message text that the standard error box shows.
class Error : public std::exception
{
public:
    explicit Error(QString message) : msg(std::move(message)), utf8(msg.toUtf8()) { }
    const QString& Message() const { return msg; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString msg;
    QByteArray utf8;
};
