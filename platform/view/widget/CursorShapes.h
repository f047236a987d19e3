#pragma once

#include <QCursor>

// The screen cursor for a view cursor id (ViewCursor): the three drawn for this
// program (cross-hair 1785, open hand 1782, pipette 1798) and Qt's standard shapes.
QCursor CursorShape(int id);
