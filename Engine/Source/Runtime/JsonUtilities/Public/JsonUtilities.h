#pragma once

// Everything of the JsonUtilities module, with the Json module it builds on.

#include "Json.h"
#include "JsonObjectConverter.h"
#include "JsonObjectWrapper.h"
