#pragma once

#include "engine/Mask.h"

#include <QImage>
#include <QList>

// The template layer's picture, drawn from its elements in list order without
// antialiasing. Element 0 is the frame: its box gives the picture's size and its brush
// fills the box; outside the box the picture is transparent. Every element's outline
// and fill take its BrushColor; brush styles 0..7 (low byte) are solid, clear and the
// six hatches, any other style draws solid. Draw types other than rectangle and
// ellipse draw nothing. At the end exactly pure white becomes fully transparent.
// Returns a Format_ARGB32 picture, or a null one when there are no elements or the
// frame has no area.
QImage RenderMask(const QList<TMask>& elements);

// The brush pattern for a stored brush style.
Qt::BrushStyle MaskBrushStyle(qint32 brushStyle);
