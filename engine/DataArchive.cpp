#include "engine/Data.h"

// The archive comes with its database; until then nothing is stored.
void TData::SaveImageToArchiv(LayeredView& /*ImageEnView*/, const QString& /*aSaveDir*/, const QString& /*aKeyWords*/,
                              const QString& /*aFirstLine*/)
{
}
