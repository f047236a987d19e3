/*
 * Passes the settings window's calls through to TData's Framesize and template list; the profiles
 * object is built once on the engine's SaveDir.
 */
#include "engine/DataSettings.h"

#include "engine/Data.h"

TDataSettings::TDataSettings(TData& engine) : data(engine), profiles(engine.SaveDir) { }

int TDataSettings::GetFramesize() const { return data.Framesize; }

void TDataSettings::SetFramesize(int framesize) { data.Framesize = framesize; }

void TDataSettings::GetSchablonenList(QStringList& list) { data.GetSchablonenList(list); }
