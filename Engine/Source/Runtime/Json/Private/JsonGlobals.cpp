/*
 * Defines the log category that the JSON field warnings use.
 */
#include "JsonGlobals.h"

DEFINE_LOG_CATEGORY(LogJson);
