#pragma once

#include "Containers/String.h"

namespace QuorinPaths
{
	// Directory + RelativePath, collapsed, when the result stays inside Directory. Content passes these
	// names on from elsewhere, so an absolute name, one that climbs out, or one holding a NUL (which
	// would cut it short where the file system reads it) is refused.
	bool MakePathInsideDirectory(const FString& Directory, const FString& RelativePath, FString& OutPath);
}
