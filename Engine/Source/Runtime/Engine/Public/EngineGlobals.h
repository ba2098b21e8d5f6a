#pragma once

// The global engine object; null until the program (or a test) creates one.

#include "Engine/EngineBaseTypes.h"

class UEngine;

extern ENGINE_API UEngine* GEngine;
