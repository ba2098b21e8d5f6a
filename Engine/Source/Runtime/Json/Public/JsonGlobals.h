#pragma once

// The log category of the Json module.

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogJson, Log, All);
