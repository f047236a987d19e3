#pragma once

#include <QString>

// The keyword editor as the engine sees it while it makes a sheet: shown modally with a
// starting text, it returns its modal result; afterwards Text() holds the memo's whole
// text as typed, lines separated by CR LF.
class IKeywordEditor
{
public:
    virtual ~IKeywordEditor() = default;

    virtual int ShowEx(const QString& Text) = 0;
    virtual QString Text() const = 0;
};
