#pragma once

#include "Containers/String.h"

// Whether a text-file extension names a file beside its base path. Configured extensions are only
// checked for their leading dot; one with a separator would reach into another directory.
inline bool IsPlainTextFileExtension(const FString& Extension)
{
	return Extension.StartsWith(TEXT(".")) && !Extension.Contains(TEXT("/")) && !Extension.Contains(TEXT("\\")) && !Extension.Contains(TEXT(":"));
}
