/*
 * Locates the project's directories and does path arithmetic on strings. The directory getters all
 * build on ProjectDir, which caches either the directory set by SetProjectDir or one found by
 * searching upward for the project file. The other functions mostly edit text; only the existence
 * checks, the project search and the resolving of relative paths consult the system. Comparisons
 * first pass through ConvertRelativePathToFull, which yields forward slashes, single separators
 * and, where possible, no "." or ".." parts.
 */
#include "Misc/Paths.h"

#include "FileSystemInternal.h"
#include "HAL/PlatformProcess.h"

namespace
{
	bool IsSlash(TCHAR C) { return C == TCHAR('/') || C == TCHAR('\\'); }

	void EnsureTrailingSlash(FString& Path)
	{
		// Empty text becomes "/", which is why SetProjectDir tests for an empty path before
		// calling this.
		if (Path.IsEmpty() || !IsSlash(Path[Path.Len() - 1])) { Path.AppendChar(TCHAR('/')); }
	}

	// The directory holding the project file at or above StartDir, or empty.
	FString FindProjectRootAbove(FString StartDir)
	{
		static const TCHAR ProjectFileName[] = TEXT("Quorin.uproject");
		for (;;)
		{
			while (StartDir.Len() > 1 && StartDir[StartDir.Len() - 1] == TCHAR('/')) { StartDir.LeftChopInline(1); }
			// For the root, the directory part is dropped so that the candidate is "/" plus the
			// file name, not "//".
			const FString Candidate = (StartDir == TEXT("/") ? FString() : StartDir) + TEXT("/") + ProjectFileName;
			if (FPaths::FileExists(Candidate))
			{
				FString Root = StartDir;
				EnsureTrailingSlash(Root);
				return Root;
			}
			int32 Slash = INDEX_NONE;
			// The root has no parent, so the search ends after it has been tried.
			if (StartDir.Len() <= 1 || !StartDir.FindLastChar(TCHAR('/'), Slash)) { return FString(); }
			// Steps up one directory: "/a/b" becomes "/a", then "/", where keeping one character
			// stops the root from turning into empty text.
			StartDir.LeftInline(Slash == 0 ? 1 : Slash);
		}
	}

	FString DetectProjectDir()
	{
		// The working directory is searched before the executable's base directory. If neither
		// lies inside a project, the working directory itself serves as the project directory.
		const FString WorkingDir = FileSystemInternal::GetWorkingDirectory();
		FString Root = FindProjectRootAbove(WorkingDir);
		if (Root.IsEmpty()) { Root = FindProjectRootAbove(FString(FPlatformProcess::BaseDir())); }
		if (Root.IsEmpty())
		{
			Root = WorkingDir;
			EnsureTrailingSlash(Root);
		}
		return Root;
	}

	// Either the directory set by SetProjectDir or the detected one; empty until first asked.
	FString& CurrentProjectDir()
	{
		// The cached value is shared by every getter and is handed out by reference, without a
		// lock.
		static FString Dir;
		return Dir;
	}

	// Splits a '/'-separated path into its root ("/", "C:/", or "") and the remaining components.
	FString SplitRoot(const FString& Path, TArray<FString>& OutComponents)
	{
		FString Root;
		int32 Start = 0;
		// "C:/x//y" gives the root "C:/" and the parts x and y; "C:x" gives "C:" and x.
		// Backslashes are not separators here, so callers normalise them first.
		if (Path.Len() >= 2 && Path[1] == TCHAR(':') && FChar::IsAlpha(Path[0]))
		{
			Start = 2;
			Root = Path.Left(2);
		}
		if (Start < Path.Len() && Path[Start] == TCHAR('/'))
		{
			Root.AppendChar(TCHAR('/'));
			while (Start < Path.Len() && Path[Start] == TCHAR('/')) { ++Start; }
		}
		Path.RightChop(Start).ParseIntoArray(OutComponents, TEXT("/"), true);
		return Root;
	}
}

void FPaths::SetProjectDir(const FString& NewProjectDir)
{
	FString Dir = NewProjectDir;
	if (!Dir.IsEmpty())
	{
		// Made absolute now, so a later change of working directory does not move the project.
		Dir = ConvertRelativePathToFull(Dir);
		EnsureTrailingSlash(Dir);
	}
	// Empty: detected again on next use.
	CurrentProjectDir() = Dir;
}

FString FPaths::ProjectDir()
{
	FString& Dir = CurrentProjectDir();
	if (Dir.IsEmpty()) { Dir = DetectProjectDir(); }
	return Dir;
}

// These getters can simply append text because ProjectDir ends in a slash, and each result keeps
// that rule for directories.
FString FPaths::ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
FString FPaths::ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
FString FPaths::ProjectPluginsDir() { return ProjectDir() + TEXT("Plugins/"); }
FString FPaths::ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
FString FPaths::ProjectLogDir() { return ProjectSavedDir() + TEXT("Logs/"); }
FString FPaths::ProjectIntermediateDir() { return ProjectDir() + TEXT("Intermediate/"); }
FString FPaths::GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }
FString FPaths::GetProjectFilePath() { return ProjectDir() + TEXT("Quorin.uproject"); }
FString FPaths::EngineDir() { return ProjectDir() + TEXT("Engine/"); }
FString FPaths::EngineContentDir() { return EngineDir() + TEXT("Content/"); }
FString FPaths::EngineConfigDir() { return EngineDir() + TEXT("Config/"); }
FString FPaths::EnginePluginsDir() { return EngineDir() + TEXT("Plugins/"); }

FString FPaths::CombineInternal(const TCHAR** Pieces, int32 NumPieces)
{
	int32 Total = 0;
	// An upper bound: every piece plus one separator, so appending need not reallocate.
	for (int32 i = 0; i < NumPieces; ++i) { Total += FCString::Strlen(Pieces[i]) + 1; }
	FString Result;
	Result.Reserve(Total);
	for (int32 i = 0; i < NumPieces; ++i)
	{
		const TCHAR* Piece = Pieces[i];
		if (i > 0 && !Result.IsEmpty())
		{
			const bool bEndsWithSlash = IsSlash(Result[Result.Len() - 1]);
			// One separator is put between pieces: "a" + "b", "a/" + "b" and "a/" + "/b" all give
			// "a/b". A trailing empty piece adds a slash, so "a" + "" gives "a/".
			if (!bEndsWithSlash && *Piece != TCHAR('/')) { Result.AppendChar(TCHAR('/')); }
			else if (bEndsWithSlash && *Piece == TCHAR('/')) { ++Piece; }
		}
		Result.Append(Piece);
	}
	return Result;
}

// A path that ends in a slash gives an empty name; GetPathLeaf is the one that returns the last
// directory's name.
FString FPaths::GetCleanFilename(const FString& InPath)
{
	const int32 Slash = InPath.FindLastCharByPredicate(IsSlash);
	return Slash == INDEX_NONE ? InPath : InPath.RightChop(Slash + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	FString Result = bRemovePath ? GetCleanFilename(InPath) : InPath;
	int32 Dot = INDEX_NONE;
	// The dot must lie behind the last slash, so "a.b/c" keeps its text when the path is not
	// removed. With no slash the comparison is against -1, so a leading dot counts too and ".cfg"
	// gives an empty name. Only the last extension goes: "x.tar.gz" becomes "x.tar".
	if (Result.FindLastChar(TCHAR('.'), Dot) && Dot > Result.FindLastCharByPredicate(IsSlash))
	{
		Result.LeftInline(Dot);
	}
	return Result;
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Filename = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	// Searching the file name alone keeps a dot in a directory name from being taken as an
	// extension.
	if (!Filename.FindLastChar(TCHAR('.'), Dot)) { return FString(); }
	return Filename.RightChop(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Slash = InPath.FindLastCharByPredicate(IsSlash);
	return Slash == INDEX_NONE ? FString() : InPath.Left(Slash);
}

FString FPaths::GetPathLeaf(const FString& InPath)
{
	FString Path = InPath;
	// Trailing slashes are dropped first, so "a/b/" gives "b".
	while (!Path.IsEmpty() && IsSlash(Path[Path.Len() - 1])) { Path.LeftChopInline(1); }
	return GetCleanFilename(Path);
}

namespace
{
	// Index of the dot that starts the extension, or INDEX_NONE if the last dot belongs to a
	// directory name, as in "a.b/c".
	int32 FindExtensionDot(const FString& InPath)
	{
		int32 Dot = INDEX_NONE;
		if (!InPath.FindLastChar(TCHAR('.'), Dot)) { return INDEX_NONE; }
		return Dot > InPath.FindLastCharByPredicate(IsSlash) ? Dot : INDEX_NONE;
	}

	// The new extension may come with or without its dot. An empty one removes the old extension
	// together with its dot.
	FString ReplaceExtensionAt(const FString& InPath, int32 Dot, const FString& InNewExtension)
	{
		FString Result = InPath.Left(Dot);
		if (!InNewExtension.IsEmpty() && InNewExtension[0] != TCHAR('.')) { Result.AppendChar(TCHAR('.')); }
		Result += InNewExtension;
		return Result;
	}
}

// A path without an extension is returned unchanged: for "png", "a.txt" becomes "a.png" but "a"
// stays "a".
FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = FindExtensionDot(InPath);
	return Dot == INDEX_NONE ? InPath : ReplaceExtensionAt(InPath, Dot, InNewExtension);
}

// Unlike ChangeExtension, this adds the extension when there is none, so "a" becomes "a.png".
FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = FindExtensionDot(InPath);
	return ReplaceExtensionAt(InPath, Dot == INDEX_NONE ? InPath.Len() : Dot, InNewExtension);
}

// "a/b.txt" gives the directory "a" and the extension "txt"; the slash and the dot belong to
// neither.
void FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
	PathPart = GetPath(InPath);
	FilenamePart = GetBaseFilename(InPath);
	ExtensionPart = GetExtension(InPath);
}

// False for a directory; DirectoryExists is likewise false for a file.
bool FPaths::FileExists(const FString& InPath)
{
	return FileSystemInternal::GetEntryType(FileSystemInternal::ToUTF8(InPath)) == FileSystemInternal::EEntryType::File;
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return FileSystemInternal::GetEntryType(FileSystemInternal::ToUTF8(InPath)) == FileSystemInternal::EEntryType::Directory;
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceCharInline(TCHAR('\\'), TCHAR('/'), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	// The roots "/" and "C:/" keep their slash, since "C:" alone would not name the root of the
	// drive.
	while (InPath.Len() > 1 && InPath[InPath.Len() - 1] == TCHAR('/') && !InPath.EndsWith(TEXT(":/"), ESearchCase::CaseSensitive))
	{
		InPath.LeftChopInline(1);
	}
}

// Resolves "." and ".." purely by text: "/a/./b/../c/" becomes "/a/c/". Returns false and leaves
// InPath unchanged if a ".." has nothing left to cancel, which also applies to a relative path
// such as "../a". Expects '/' as separator.
bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	if (InPath.IsEmpty()) { return true; }
	TArray<FString> Components;
	const FString Root = SplitRoot(InPath, Components);
	const bool bTrailingSlash = InPath[InPath.Len() - 1] == TCHAR('/') && !Components.IsEmpty();

	TArray<FString> Kept;
	Kept.Reserve(Components.Num());
	for (FString& Component : Components)
	{
		if (Component.Equals(TEXT(".")))
		{
			continue;
		}
		if (Component.Equals(TEXT("..")))
		{
			if (Kept.IsEmpty()) { return false; }
			Kept.Pop();
			continue;
		}
		// The component can be moved out because the outcome is built from Root and Kept, not from
		// Components.
		Kept.Add(MoveTemp(Component));
	}

	FString Result = Root;
	for (int32 i = 0; i < Kept.Num(); ++i)
	{
		if (i > 0) { Result.AppendChar(TCHAR('/')); }
		Result += Kept[i];
	}
	// Without the check on Kept, "/a/../" would end up as "//" instead of "/".
	if (bTrailingSlash && !Kept.IsEmpty()) { Result.AppendChar(TCHAR('/')); }
	InPath = MoveTemp(Result);
	return true;
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	const int32 Length = InPath.Len();
	if (Length < 2) { return; }
	// Compacts in place: Write never passes Read, and each slash is compared with the last
	// character kept, so "a///b" shrinks to "a/b". A doubled slash at the very start is reduced as
	// well.
	TCHAR* Chars = InPath.begin();
	int32 Write = 1;
	for (int32 Read = 1; Read < Length; ++Read)
	{
		if (Chars[Read] == TCHAR('/') && Chars[Write - 1] == TCHAR('/')) { continue; }
		Chars[Write++] = Chars[Read];
	}
	InPath.LeftInline(Write, false);
}

bool FPaths::IsDrive(const FString& InPath)
{
	// Accepts "/", "C:" and "C:/" with either slash; anything longer is a path on the drive.
	if (InPath == TEXT("/")) { return true; }
	return (InPath.Len() == 2 || (InPath.Len() == 3 && IsSlash(InPath[2]))) && InPath[1] == TCHAR(':') && FChar::IsAlpha(InPath[0]);
}

bool FPaths::IsRelative(const FString& InPath)
{
	if (InPath.IsEmpty()) { return true; }
	if (IsSlash(InPath[0])) { return false; }
	// Any path with a drive prefix counts as absolute, even "C:x". An empty path is relative and
	// so resolves to the base directory.
	return !(InPath.Len() >= 2 && InPath[1] == TCHAR(':') && FChar::IsAlpha(InPath[0]));
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(FileSystemInternal::GetWorkingDirectory(), InPath);
}

// BasePath is used only for a relative InPath, and the result is absolute only if the path used
// is.
FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	FString Full = IsRelative(InPath) ? Combine(BasePath, InPath) : InPath;
	// Backslashes are converted first because the next two steps recognise only '/'. With base
	// "/work", "..\a//b" goes through "/work/../a/b" to "/a/b".
	NormalizeFilename(Full);
	RemoveDuplicateSlashes(Full);
	// A path that climbs above the root is kept as written; it names nothing anyway.
	CollapseRelativeDirectories(Full);
	return Full;
}

// Rewrites "/p/a/t.png" relative to "/p/b/m.txt" as "../a/t.png". InRelativeTo needs a trailing
// slash if it names a directory.
bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
	const FString Target = ConvertRelativePathToFull(InPath);
	FString Source = ConvertRelativePathToFull(FString(InRelativeTo));
	// Everything after the last separator of InRelativeTo is a file name.
	Source = GetPath(Source + TEXT("x"));

	TArray<FString> TargetParts, SourceParts;
	const FString TargetRoot = SplitRoot(Target, TargetParts);
	const FString SourceRoot = SplitRoot(Source, SourceParts);
	// No relative path leads from one drive to another, so InPath is left alone. Drive letters
	// compare without case, but the components below do not.
	if (!TargetRoot.Equals(SourceRoot, ESearchCase::IgnoreCase)) { return false; }

	int32 Common = 0;
	while (Common < TargetParts.Num() && Common < SourceParts.Num() && TargetParts[Common].Equals(SourceParts[Common], ESearchCase::CaseSensitive))
	{
		++Common;
	}

	FString Result;
	// One step up for each source directory that is not shared, then down through the rest of the
	// target.
	for (int32 i = Common; i < SourceParts.Num(); ++i) { Result += TEXT("../"); }
	for (int32 i = Common; i < TargetParts.Num(); ++i)
	{
		Result += TargetParts[i];
		if (i + 1 < TargetParts.Num()) { Result.AppendChar(TCHAR('/')); }
	}
	// The trailing slash is restored only if a target part was written; otherwise Result is empty
	// or already ends in "../".
	if (!Target.IsEmpty() && Target[Target.Len() - 1] == TCHAR('/') && Common < TargetParts.Num()) { Result.AppendChar(TCHAR('/')); }
	InPath = MoveTemp(Result);
	return true;
}

// A directory counts as being under itself. Case matters, and both paths are made absolute first.
bool FPaths::IsUnderDirectory(const FString& InPath, const FString& InDirectory)
{
	FString Path = ConvertRelativePathToFull(InPath);
	FString Directory = ConvertRelativePathToFull(InDirectory);
	// A ".." left over climbs above the root: the text may still start with Directory while the
	// file system resolves it elsewhere ("/a/../../etc" is "/etc").
	if (!CollapseRelativeDirectories(Path) || !CollapseRelativeDirectories(Directory)) { return false; }
	// Removing the trailing slash lets the last test look for the separator right behind
	// Directory. The root "/" becomes empty here and is handled separately: every path starting
	// with '/' lies under it.
	while (!Directory.IsEmpty() && Directory[Directory.Len() - 1] == TCHAR('/')) { Directory.LeftChopInline(1); }
	while (Path.Len() > 1 && Path[Path.Len() - 1] == TCHAR('/')) { Path.LeftChopInline(1); }
	if (Directory.IsEmpty()) { return !Path.IsEmpty() && Path[0] == TCHAR('/'); }
	if (!Path.StartsWith(Directory, ESearchCase::CaseSensitive)) { return false; }
	// A matching prefix is not enough: "/ab" starts with "/a", but the next character is 'b' and
	// not a slash.
	return Path.Len() == Directory.Len() || Path[Directory.Len()] == TCHAR('/');
}

// Trailing slashes, slash direction and "." parts make no difference, but letter case does.
bool FPaths::IsSamePath(const FString& PathA, const FString& PathB)
{
	FString A = ConvertRelativePathToFull(PathA);
	FString B = ConvertRelativePathToFull(PathB);
	NormalizeDirectoryName(A);
	NormalizeDirectoryName(B);
	return A.Equals(B, ESearchCase::CaseSensitive);
}
