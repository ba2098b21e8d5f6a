#pragma once

// IFileManager: file and directory operations on the local file system, reached through Get().
// Paths are used as given (relative ones resolve against the working directory).

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Misc/DateTime.h"

enum EFileWrite
{
	FILEWRITE_None = 0x00,
	FILEWRITE_NoFail = 0x01,
	FILEWRITE_NoReplaceExisting = 0x02,
	FILEWRITE_EvenIfReadOnly = 0x04,
	FILEWRITE_Append = 0x08,
	FILEWRITE_AllowRead = 0x10,
	FILEWRITE_Silent = 0x20,
};

enum EFileRead
{
	FILEREAD_None = 0x00,
	FILEREAD_NoFail = 0x01,
	FILEREAD_Silent = 0x02,
	FILEREAD_AllowWrite = 0x04,
};

enum ECopyResult
{
	COPY_OK = 0,
	COPY_Fail = 1,
	COPY_Canceled = 2,
};

class IFileManager
{
public:
	virtual ~IFileManager() = default;

	static CORE_API IFileManager& Get();

	// Deletes a file (never a directory). A missing file is success unless RequireExists.
	// A read-only file is kept unless EvenReadOnly.
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) = 0;
	// Renames Src to Dest, creating Dest's directory; across file systems it copies then deletes.
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false, bool bDoNotRetryOrError = false) = 0;
	// Copies a regular file (atomically: Dest is replaced whole or not at all). Returns an ECopyResult.
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false) = 0;

	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* InDirectory) = 0;
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
	// Size in bytes of a regular file, or -1.
	virtual int64 FileSize(const TCHAR* Filename) = 0;
	// Last modification time (UTC), or FDateTime::MinValue() if there is no such entry.
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;

	// True if the directory exists afterwards. Tree creates missing parents.
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
	// Removes a directory; Tree also removes its contents (symbolic links are removed, not followed).
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;

	// Names (without directory) of the entries matching a wildcard path such as "Dir/*.json",
	// sorted. '*' and '?' match case-insensitively; "*" or "*.*" matches everything.
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) = 0;
	// Names of the files in Directory with the extension (".json" or "json"; null or "" for all).
	virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr) = 0;
	// Full paths of the entries below StartDirectory (at any depth) whose names match the wildcard,
	// sorted. Directory symbolic links are not descended into.
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files, bool Directories, bool bClearFileNames = true) = 0;
};
