#pragma once

// What the typed getters hand out for "no array" and "no object".

#include "Containers/Array.h"
#include "Templates/SharedPointer.h"

class FJsonObject;
class FJsonValue;

namespace JsonPrivate
{
	const TArray<TSharedPtr<FJsonValue>>& EmptyArray();
	// Made afresh whenever a caller kept or filled the last one, so every caller receives an object
	// without members that nobody else holds.
	const TSharedPtr<FJsonObject>& EmptyObject();
}
