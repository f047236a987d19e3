#pragma once

// The maker's notice and web address live with the engine, which signs saved photos with it.
#include "engine/Maker.h"
