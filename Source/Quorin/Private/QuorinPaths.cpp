/*
 * Joins a directory and a relative name and writes OutPath only once the collapsed result passes
 * its checks.
 */
#include "QuorinPaths.h"

#include "Misc/Paths.h"

bool QuorinPaths::MakePathInsideDirectory(const FString& Directory, const FString& RelativePath, FString& OutPath)
{
	int32 NulIndex = INDEX_NONE;
	if (!FPaths::IsRelative(RelativePath) || RelativePath.FindChar(TCHAR('\0'), NulIndex))
	{
		return false;
	}
	FString Path = Directory + RelativePath;
	FPaths::RemoveDuplicateSlashes(Path);
	// Collapsing first resolves "..", so "a/../../x" ends outside Directory and fails.
	if (!FPaths::CollapseRelativeDirectories(Path) || !FPaths::IsUnderDirectory(Path, Directory))
	{
		return false;
	}
	OutPath = MoveTemp(Path);
	return true;
}
