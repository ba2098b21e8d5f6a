#pragma once

// FPaths: the project's well-known directories and string helpers for file paths.
// Paths use '/' as separator; directory getters return absolute paths ending with '/'.

#include "CoreTypes.h"
#include "Containers/String.h"

class FPaths
{
public:
	// Test seam and launcher hook: sets the project root (made absolute, '/'-terminated).
	// An empty string restores the default: the nearest directory holding "Quorin.uproject"
	// above the working directory, else above the executable, else the working directory.
	static CORE_API void SetProjectDir(const FString& NewProjectDir);

	static CORE_API FString ProjectDir();
	static CORE_API FString ProjectContentDir();
	static CORE_API FString ProjectConfigDir();
	static CORE_API FString ProjectPluginsDir();
	static CORE_API FString ProjectSavedDir();
	static CORE_API FString ProjectLogDir();
	static CORE_API FString ProjectIntermediateDir();
	static CORE_API FString GeneratedConfigDir();
	static CORE_API FString GetProjectFilePath();
	static CORE_API FString EngineDir();
	static CORE_API FString EngineContentDir();
	static CORE_API FString EngineConfigDir();
	static CORE_API FString EnginePluginsDir();

	// Joins the pieces with '/' (no doubled separator); an empty piece adds a trailing '/'.
	template <typename... PathTypes>
	static FString Combine(PathTypes&&... InPaths)
	{
		const TCHAR* Pieces[] = {GetTCHARPtr(InPaths)...};
		return CombineInternal(Pieces, int32(sizeof...(PathTypes)));
	}

	// The file name without directory and without its last extension ("a/Intro.dlg.json" -> "Intro.dlg").
	static CORE_API FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	// The part after the last separator.
	static CORE_API FString GetCleanFilename(const FString& InPath);
	// The last extension of the file name, with or without its dot; "" when there is none.
	static CORE_API FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	// The part before the last separator, without it ("a/b/c.txt" -> "a/b", "c.txt" -> "").
	static CORE_API FString GetPath(const FString& InPath);
	// The last component, ignoring a trailing separator ("a/b/" -> "b").
	static CORE_API FString GetPathLeaf(const FString& InPath);
	// Replaces the extension; a path without one is returned unchanged.
	static CORE_API FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
	// Replaces the extension, adding one when there is none.
	static CORE_API FString SetExtension(const FString& InPath, const FString& InNewExtension);
	// Splits into GetPath, GetBaseFilename and GetExtension.
	static CORE_API void Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

	// True for an existing regular file only.
	static CORE_API bool FileExists(const FString& InPath);
	static CORE_API bool DirectoryExists(const FString& InPath);

	// Turns every '\' into '/'.
	static CORE_API void NormalizeFilename(FString& InPath);
	// As NormalizeFilename, then drops a trailing '/' (except for the root "/").
	static CORE_API void NormalizeDirectoryName(FString& InPath);
	// Removes "." components and "Dir/.." pairs. Returns false, leaving the path unchanged,
	// when a ".." would climb above the start of the path.
	static CORE_API bool CollapseRelativeDirectories(FString& InPath);
	static CORE_API void RemoveDuplicateSlashes(FString& InPath);
	static CORE_API bool IsRelative(const FString& InPath);
	static CORE_API bool IsDrive(const FString& InPath);

	// Relative paths are taken relative to the working directory (where file operations resolve them).
	static CORE_API FString ConvertRelativePathToFull(const FString& InPath);
	static CORE_API FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	// Rewrites InPath relative to InRelativeTo's directory (a trailing file name is ignored;
	// end a directory with '/'). Returns false if no relative path exists.
	static CORE_API bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);
	// True if InPath is InDirectory or lies inside it (after making both absolute).
	static CORE_API bool IsUnderDirectory(const FString& InPath, const FString& InDirectory);

	static CORE_API bool IsSamePath(const FString& PathA, const FString& PathB);

private:
	static const TCHAR* GetTCHARPtr(const TCHAR* Str) { return Str ? Str : TEXT(""); }
	static const TCHAR* GetTCHARPtr(const FString& Str) { return *Str; }
	static CORE_API FString CombineInternal(const TCHAR** Pieces, int32 NumPieces);
};
