/*
 * Translates between long package names such as /Game/Maps/Start and files on disk, and checks
 * package names and object paths. A mount point pairs a root such as /Game/ with a content folder;
 * the list is rebuilt for each query from the built-in roots and the registered ones, and both
 * directions of conversion search it. Both also validate the package name, so a malformed one
 * yields no result. The helpers that split names and paths only cut strings and check nothing.
 * Registered mount points and package extensions are shared by the whole process.
 */
#include "Misc/PackageName.h"

#include <initializer_list>

#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/CString.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LogPackageName, Log, All);

namespace
{
	// RootPath is matched as a prefix and needs its trailing slash: /Game without it would also
	// match /GameExtra/Start.
	struct FMountPoint
	{
		FString RootPath;
		FString ContentPath;
	};

	TArray<FMountPoint>& RegisteredMountPoints()
	{
		static TArray<FMountPoint> MountPoints;
		return MountPoints;
	}

	// The order matters to DoesPackageExist, which tries the extensions from first to last, so
	// .uasset wins when a .umap of the same name exists too.
	TArray<FString>& PackageExtensions()
	{
		static TArray<FString> Extensions = {FString(TEXT(".uasset")), FString(TEXT(".umap"))};
		return Extensions;
	}

	// A second mount point of a root replaces the first one's content folder.
	void AddOrReplaceMountPoint(TArray<FMountPoint>& MountPoints, const FMountPoint& MountPoint)
	{
		for (FMountPoint& Existing : MountPoints)
		{
			if (Existing.RootPath == MountPoint.RootPath)
			{
				Existing.ContentPath = MountPoint.ContentPath;
				return;
			}
		}
		MountPoints.Add(MountPoint);
	}

	// Brings a folder into one absolute form for comparing as text. The trailing slash makes a
	// prefix test stop at a folder boundary, so /Proj/Content/ does not match
	// /Proj/ContentOld/A.uasset.
	FString AsFolder(FString Path)
	{
		FPaths::NormalizeDirectoryName(Path);
		Path = FPaths::ConvertRelativePathToFull(Path);
		FPaths::CollapseRelativeDirectories(Path);
		if (!Path.EndsWith(TEXT("/"))) { Path += TEXT("/"); }
		return Path;
	}

	// Built-in roots first, then registered ones; the project's folders are read each time, since
	// the project directory may change (tests point it at temporary folders).
	TArray<FMountPoint> AllMountPoints()
	{
		TArray<FMountPoint> Result;
		Result.Add({FString(TEXT("/Game/")), FPaths::ProjectContentDir()});
		Result.Add({FString(TEXT("/Engine/")), FPaths::EngineContentDir()});
		// A registered mount point for /Game/ or /Engine/ takes over the built-in folder but keeps
		// its place in the list.
		for (const FMountPoint& MountPoint : RegisteredMountPoints()) { AddOrReplaceMountPoint(Result, MountPoint); }
		return Result;
	}

	// The first match in list order wins, ignoring case. The result points into the array passed
	// in, so the caller must keep that array alive while using it; that is why callers hold the
	// list in a local.
	const FMountPoint* FindMountForPackage(const TArray<FMountPoint>& MountPoints, const FString& Name)
	{
		for (const FMountPoint& MountPoint : MountPoints)
		{
			if (Name.StartsWith(MountPoint.RootPath, ESearchCase::IgnoreCase)) { return &MountPoint; }
		}
		return nullptr;
	}

	// The slash is not in the list, so callers that forbid it test for it themselves. The dot and
	// the colon are, which keeps object path separators out of package names.
	bool IsInvalidCharacter(TCHAR C)
	{
		static const TCHAR Invalid[] = TEXT("\\:*?\"<>|' ,.&!~@#%$^`=;[](){}");
		if (C < 32 || C == 127) { return true; }
		for (const TCHAR* P = Invalid; *P; ++P)
		{
			if (*P == C) { return true; }
		}
		return false;
	}

	FString WithLeadingDot(const FString& Extension)
	{
		return Extension.StartsWith(TEXT(".")) ? Extension : TEXT(".") + Extension;
	}

	// Returns false in every case so that a check can report and leave in one statement. OutReason
	// may be null when the caller does not want the text.
	bool Fail(FText* OutReason, const FString& Reason)
	{
		if (OutReason) { *OutReason = FText::FromString(Reason); }
		return false;
	}
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	AddOrReplaceMountPoint(RegisteredMountPoints(), {RootPath, ContentPath});
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	TArray<FMountPoint>& MountPoints = RegisteredMountPoints();
	// Going backwards keeps the remaining indexes valid after RemoveAt.
	for (int32 Index = MountPoints.Num() - 1; Index >= 0; --Index)
	{
		// Root and folder must both match. If a second registration has replaced the folder of a
		// root, unregistering with the earlier folder removes nothing.
		if (MountPoints[Index].RootPath == RootPath && FPaths::IsSamePath(MountPoints[Index].ContentPath, ContentPath))
		{
			MountPoints.RemoveAt(Index);
		}
	}
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	for (const FMountPoint& MountPoint : AllMountPoints())
	{
		if (MountPoint.RootPath == RootPath) { return true; }
	}
	return false;
}

FString FPackageName::GetPackageMountPoint(const FString& InPackagePath)
{
	const TArray<FMountPoint> MountPoints = AllMountPoints();
	// The added slash lets a bare root match: /Game becomes /Game/ and is found. The returned root
	// has its trailing slash, and an unknown path gives an empty string.
	const FMountPoint* MountPoint = FindMountForPackage(MountPoints, InPackagePath.EndsWith(TEXT("/")) ? InPackagePath : InPackagePath + TEXT("/"));
	return MountPoint ? MountPoint->RootPath : FString();
}

void FPackageName::QueryRootContentPaths(TArray<FString>& OutRootContentPaths)
{
	OutRootContentPaths.Reset();
	for (const FMountPoint& MountPoint : AllMountPoints()) { OutRootContentPaths.Add(MountPoint.RootPath); }
}

// Checks the form of the name first and the mounted roots last, stopping at the first failure. It
// does not look for a file on disk.
bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots, FText* OutReason)
{
	const FString& Name = InLongPackageName;
	if (Name.IsEmpty()) { return Fail(OutReason, TEXT("Package name is empty")); }
	if (Name.Len() > 1023) { return Fail(OutReason, TEXT("Package name is too long")); }
	if (Name[0] != TEXT('/')) { return Fail(OutReason, FString::Printf(TEXT("Package name '%s' does not start with '/'"), *Name)); }
	if (Name.EndsWith(TEXT("/"))) { return Fail(OutReason, FString::Printf(TEXT("Package name '%s' ends with '/'"), *Name)); }
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		if (IsInvalidCharacter(Name[Index]))
		{
			return Fail(OutReason, FString::Printf(TEXT("Package name '%s' holds a character a package name cannot hold"), *Name));
		}
		// A trailing slash was refused above, so this only has to catch two slashes in a row, as
		// in /Game//Start.
		if (Name[Index] == TEXT('/') && Index + 1 < Name.Len() && Name[Index + 1] == TEXT('/'))
		{
			return Fail(OutReason, FString::Printf(TEXT("Package name '%s' has an empty component"), *Name));
		}
	}
	// These roots are accepted without a mount lookup. The filename conversions pass false, so for
	// them such a name needs a mounted root like any other.
	if (bIncludeReadOnlyRoots)
	{
		for (const TCHAR* Root : {TEXT("/Script/"), TEXT("/Temp/"), TEXT("/Memory/")})
		{
			if (Name.StartsWith(Root) && Name.Len() > FCString::Strlen(Root)) { return true; }
		}
	}
	const TArray<FMountPoint> MountPoints = AllMountPoints();
	const FMountPoint* MountPoint = FindMountForPackage(MountPoints, Name);
	if (!MountPoint)
	{
		return Fail(OutReason, FString::Printf(TEXT("Package name '%s' is under no mounted root"), *Name));
	}
	return true;
}

bool FPackageName::IsValidObjectPath(const FString& InObjectPath, FText* OutReason)
{
	const FString PackageName = ObjectPathToPackageName(InObjectPath);
	if (!IsValidLongPackageName(PackageName, false, OutReason)) { return false; }
	// Equal lengths mean there was no dot, so a bare package name is a valid object path.
	if (PackageName.Len() == InObjectPath.Len()) { return true; }
	const FString ObjectPart = InObjectPath.Mid(PackageName.Len() + 1);
	if (ObjectPart.IsEmpty()) { return Fail(OutReason, FString::Printf(TEXT("Object path '%s' has an empty object name"), *InObjectPath)); }
	int32 Start = 0;
	// The loop runs one step past the last character, so the end closes the final name just as a
	// separator does. In Start:Door the colon at 5 closes the first name, Start becomes 6 and the
	// end at 10 closes the second. In Start..Door the second dot sits at 6, equal to Start, so the
	// empty name is refused.
	for (int32 Index = 0; Index <= ObjectPart.Len(); ++Index)
	{
		const bool bEnd = Index == ObjectPart.Len();
		if (!bEnd && ObjectPart[Index] != TEXT('.') && ObjectPart[Index] != TEXT(':'))
		{
			if (ObjectPart[Index] == TEXT('/') || IsInvalidCharacter(ObjectPart[Index]))
			{
				return Fail(OutReason, FString::Printf(TEXT("Object path '%s' holds a character an object name cannot hold"), *InObjectPath));
			}
			continue;
		}
		if (Index == Start) { return Fail(OutReason, FString::Printf(TEXT("Object path '%s' has an empty object name"), *InObjectPath)); }
		Start = Index + 1;
	}
	return true;
}

namespace
{
	bool ConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension, FText* OutReason)
	{
		if (!FPackageName::IsValidLongPackageName(InLongPackageName, false, OutReason)) { return false; }
		const TArray<FMountPoint> MountPoints = AllMountPoints();
		const FMountPoint* MountPoint = FindMountForPackage(MountPoints, InLongPackageName);
		if (!MountPoint) { return false; }
		// For /Game/Maps/Start with folder /Proj/Content and extension .umap, the 6 characters of
		// /Game/ are cut off and the result is /Proj/Content/Maps/Start.umap. OutFilename is
		// written only on this path.
		OutFilename = AsFolder(MountPoint->ContentPath) + InLongPackageName.Mid(MountPoint->RootPath.Len()) + InExtension;
		return true;
	}
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension)
{
	return ConvertLongPackageNameToFilename(InLongPackageName, OutFilename, InExtension, nullptr);
}

// Unlike the Try variant, a refused name is logged, and the caller sees it as an empty string.
FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Filename;
	FText Reason;
	if (!ConvertLongPackageNameToFilename(InLongPackageName, Filename, InExtension, &Reason))
	{
		UE_LOG(LogPackageName, Warning, TEXT("Package name refused: %s"), *Reason.ToString());
		return FString();
	}
	return Filename;
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason)
{
	// The file name goes through the same kind of clean-up as AsFolder gives the content folders,
	// because the two are compared as plain text.
	FString Filename = InFilename;
	FPaths::NormalizeFilename(Filename);
	Filename = FPaths::ConvertRelativePathToFull(Filename);
	FPaths::CollapseRelativeDirectories(Filename);

	// The longest content folder that holds the file decides its root.
	const FMountPoint* Best = nullptr;
	FString BestFolder;
	const TArray<FMountPoint> MountPoints = AllMountPoints();
	for (const FMountPoint& MountPoint : MountPoints)
	{
		const FString Folder = AsFolder(MountPoint.ContentPath);
		// Content folders can be nested: /Proj/Content/Mods/A.uasset lies in both /Proj/Content/
		// and /Proj/Content/Mods/, and the longer one gives the root that was mounted for it.
		if (Filename.StartsWith(Folder, ESearchCase::CaseSensitive) && (!Best || Folder.Len() > BestFolder.Len()))
		{
			Best = &MountPoint;
			BestFolder = Folder;
		}
	}
	if (!Best)
	{
		if (OutFailureReason) { *OutFailureReason = FString::Printf(TEXT("'%s' is under no mounted content folder"), *InFilename); }
		return false;
	}

	FString Relative = Filename.Mid(BestFolder.Len());
	int32 LastSlash = INDEX_NONE;
	Relative.FindLastChar(TEXT('/'), LastSlash);
	// Searching from behind the last slash ignores dots in folder names, and without a slash the
	// search starts at 0. Everything from the first dot goes, so Maps/Start.v2.umap becomes
	// Maps/Start.
	const int32 Dot = Relative.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, LastSlash + 1);
	if (Dot != INDEX_NONE) { Relative.LeftInline(Dot); }

	const FString PackageName = Best->RootPath + Relative;
	FText Reason;
	// A file can lie under a mounted folder and still have no valid name, for instance when a
	// folder holds a space or a dot. OutPackageName is left alone in that case.
	if (!IsValidLongPackageName(PackageName, false, &Reason))
	{
		if (OutFailureReason) { *OutFailureReason = Reason.ToString(); }
		return false;
	}
	OutPackageName = PackageName;
	return true;
}

FString FPackageName::FilenameToLongPackageName(const FString& InFilename)
{
	FString PackageName;
	FString Reason;
	if (!TryConvertFilenameToLongPackageName(InFilename, PackageName, &Reason))
	{
		UE_LOG(LogPackageName, Warning, TEXT("No package name for a file: %s"), *Reason);
		return FString();
	}
	return PackageName;
}

// Gives Start for /Game/Maps/Start, and the whole input when it has no slash.
FString FPackageName::GetLongPackageAssetName(const FString& InLongPackageName)
{
	int32 LastSlash = INDEX_NONE;
	return InLongPackageName.FindLastChar(TEXT('/'), LastSlash) ? InLongPackageName.Mid(LastSlash + 1) : InLongPackageName;
}

// Gives /Game/Maps for /Game/Maps/Start, without a trailing slash.
FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	int32 LastSlash = INDEX_NONE;
	return InLongPackageName.FindLastChar(TEXT('/'), LastSlash) ? InLongPackageName.Left(LastSlash) : InLongPackageName;
}

// Cuts at the first dot, so /Game/Maps/Start.Start:Door gives /Game/Maps/Start. A name without a
// dot comes back unchanged.
FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	return InObjectPath.FindChar(TEXT('.'), Dot) ? InObjectPath.Left(Dot) : InObjectPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	// A path without a dot names only a package, so the package's short name serves as the object
	// name. Otherwise everything after the first dot is kept, subobjects included: Start:Door.
	if (!InObjectPath.FindChar(TEXT('.'), Dot)) { return GetLongPackageAssetName(InObjectPath); }
	return InObjectPath.Mid(Dot + 1);
}

// Looks only for files on disk, so a package that exists just in memory is reported as missing.
// OutFilename is set only when a file is found.
bool FPackageName::DoesPackageExist(const FString& LongPackageName, const FGuid* Guid, FString* OutFilename, bool InAllowTextFormats)
{
	(void)Guid;
	(void)InAllowTextFormats;
	FString BaseFilename;
	if (!TryConvertLongPackageNameToFilename(LongPackageName, BaseFilename)) { return false; }
	for (const FString& Extension : PackageExtensions())
	{
		const FString Filename = BaseFilename + Extension;
		if (IFileManager::Get().FileExists(*Filename))
		{
			if (OutFilename) { *OutFilename = Filename; }
			return true;
		}
	}
	return false;
}

const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension(TEXT(".uasset"));
	return Extension;
}

const FString& FPackageName::GetMapPackageExtension()
{
	static const FString Extension(TEXT(".umap"));
	return Extension;
}

void FPackageName::RegisterPackageExtension(const FString& Extension)
{
	// Adding the dot first makes umap and .umap the same entry, so neither spelling creates a
	// duplicate.
	PackageExtensions().AddUnique(WithLeadingDot(Extension));
}

void FPackageName::UnRegisterPackageExtension(const FString& Extension)
{
	const FString WithDot = WithLeadingDot(Extension);
	// The two built-in extensions stay registered; a request to remove one is ignored without a
	// message.
	if (WithDot == GetAssetPackageExtension() || WithDot == GetMapPackageExtension()) { return; }
	PackageExtensions().Remove(WithDot);
}

// Accepts the extension with or without its dot, and answers false for null.
bool FPackageName::IsPackageExtension(const TCHAR* Ext)
{
	if (!Ext) { return false; }
	return PackageExtensions().Contains(WithLeadingDot(FString(Ext)));
}
