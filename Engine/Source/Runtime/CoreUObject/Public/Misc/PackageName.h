#pragma once

// FPackageName: long package names ("/Game/Dialogues/Intro") and the mount points that map their
// roots to content folders on disk. Names that could leave a content root are never mapped.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"

struct FGuid;

class COREUOBJECT_API FPackageName
{
public:
	// "/Game/" maps to the project's Content/ (and "/Engine/" to the engine's) without registration.
	// RootPath is "/Name/", ContentPath a folder; a second registration of a root replaces the first.
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static bool MountPointExists(const FString& RootPath);
	// The root ("/Game/") of a long package name, or empty when no mount point holds it.
	static FString GetPackageMountPoint(const FString& InPackagePath);
	// Every root path, "/Game/" first.
	static void QueryRootContentPaths(TArray<FString>& OutRootContentPaths);

	// A name made of "/"-separated non-empty components under a mounted root, none "." or "..", and
	// without '.', '\\', ':' or other characters a file or object path cannot hold.
	static bool IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false, FText* OutReason = nullptr);
	// A valid package name, or a package name followed by ".ObjectName" (and ":Sub" parts).
	static bool IsValidObjectPath(const FString& InObjectPath, FText* OutReason = nullptr);

	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = TEXT(""));
	// Empty (with a log line) when the name is not valid.
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = TEXT(""));
	// Everything after the first '.' of the file name is its extension (asset kinds use "X.dlg.json").
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason = nullptr);
	// Empty (with a log line) when the file is under no mount point.
	static FString FilenameToLongPackageName(const FString& InFilename);

	// "/Game/A/B" gives "B".
	static FString GetLongPackageAssetName(const FString& InLongPackageName);
	// "/Game/A/B" gives "/Game/A".
	static FString GetLongPackagePath(const FString& InLongPackageName);
	// "/Game/A/B.B" gives "/Game/A/B".
	static FString ObjectPathToPackageName(const FString& InObjectPath);
	// "/Game/A/B.C" gives "C"; a path without an object part gives the package's asset name.
	static FString ObjectPathToObjectName(const FString& InObjectPath);

	// Whether a file of a package extension exists for the name (OutFilename is the one found).
	static bool DoesPackageExist(const FString& LongPackageName, const FGuid* Guid = nullptr, FString* OutFilename = nullptr, bool InAllowTextFormats = true);

	static const FString& GetAssetPackageExtension();
	static const FString& GetMapPackageExtension();
	// Adds an extension (".dlg.json") that DoesPackageExist looks for; asset kinds register theirs.
	static void RegisterPackageExtension(const FString& Extension);
	static void UnRegisterPackageExtension(const FString& Extension);
	static bool IsPackageExtension(const TCHAR* Ext);
};
