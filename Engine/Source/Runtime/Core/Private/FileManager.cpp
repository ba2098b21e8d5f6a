#include "HAL/FileManager.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSystemInternal.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogFileManager, Log, All);

namespace
{
	using namespace FileSystemInternal;

	std::string ParentOf(const std::string& Path)
	{
		const SIZE_T Slash = Path.find_last_of('/');
		return (Slash == std::string::npos || Slash == 0) ? std::string() : Path.substr(0, Slash);
	}

	bool IsOwnerReadOnly(const std::string& Path)
	{
		struct stat Info;
		return ::stat(Path.c_str(), &Info) == 0 && (Info.st_mode & S_IWUSR) == 0;
	}

	struct FDirEntry
	{
		std::string Name;
		bool bIsFile = false;
		bool bIsDirectory = false;
		bool bIsLink = false;
	};

	// The entries of a directory (without "." and ".."), in no particular order.
	bool ListDirectory(const std::string& Dir, TArray<FDirEntry>& OutEntries)
	{
		DIR* Handle = ::opendir(Dir.empty() ? "." : Dir.c_str());
		if (!Handle) { return false; }
		while (const dirent* Entry = ::readdir(Handle))
		{
			const char* Name = Entry->d_name;
			if (Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0))) { continue; }
			FDirEntry Out;
			Out.Name = Name;
			const std::string Full = Dir.empty() ? Out.Name : Dir + "/" + Out.Name;
			struct stat Info;
			Out.bIsLink = Entry->d_type == DT_LNK || (Entry->d_type == DT_UNKNOWN && ::lstat(Full.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode));
			if (::stat(Full.c_str(), &Info) == 0)
			{
				Out.bIsFile = S_ISREG(Info.st_mode);
				Out.bIsDirectory = S_ISDIR(Info.st_mode);
			}
			OutEntries.Add(MoveTemp(Out));
		}
		::closedir(Handle);
		return true;
	}

	bool MatchesPattern(const FString& Name, const FString& Pattern)
	{
		return Pattern.IsEmpty() || Pattern == TEXT("*") || Pattern == TEXT("*.*") || Name.MatchesWildcard(Pattern, ESearchCase::IgnoreCase);
	}

	void SortPaths(TArray<FString>& Paths, int32 From)
	{
		std::sort(Paths.GetData() + From, Paths.GetData() + Paths.Num(),
			[](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
	}

	std::string TrimTrailingSlashes(std::string Path)
	{
		while (Path.size() > 1 && Path.back() == '/') { Path.pop_back(); }
		return Path;
	}

	bool RemoveTree(const std::string& Path)
	{
		struct stat Info;
		if (::lstat(Path.c_str(), &Info) != 0) { return errno == ENOENT; }
		if (!S_ISDIR(Info.st_mode)) { return ::unlink(Path.c_str()) == 0; }
		TArray<FDirEntry> Entries;
		if (!ListDirectory(Path, Entries)) { return false; }
		bool bOk = true;
		for (const FDirEntry& Entry : Entries) { bOk = RemoveTree(Path + "/" + Entry.Name) && bOk; }
		return ::rmdir(Path.c_str()) == 0 && bOk;
	}

	bool CopyFileContents(const std::string& Dest, const std::string& Src)
	{
		TArray<uint8> Bytes;
		return ReadWholeFile(Src, Bytes) && WriteFileAtomically(Dest, Bytes.GetData(), Bytes.Num());
	}

	class FFileManagerGeneric final : public IFileManager
	{
	public:
		virtual bool Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) override
		{
			const std::string Path = ToUTF8(Filename);
			const EEntryType Type = GetEntryType(Path);
			if (Type == EEntryType::Missing)
			{
				struct stat Info;
				// A dangling symbolic link is still an entry we can remove.
				if (Path.empty() || ::lstat(Path.c_str(), &Info) != 0)
				{
					UE_CLOG(RequireExists && !Quiet, LogFileManager, Warning, TEXT("Could not delete '%s': it does not exist."), Filename);
					return !RequireExists;
				}
			}
			if (Type == EEntryType::Directory)
			{
				UE_CLOG(!Quiet, LogFileManager, Warning, TEXT("Could not delete '%s': it is a directory."), Filename);
				return false;
			}
			if (!EvenReadOnly && IsOwnerReadOnly(Path))
			{
				UE_CLOG(!Quiet, LogFileManager, Warning, TEXT("Could not delete '%s': it is read-only."), Filename);
				return false;
			}
			if (::unlink(Path.c_str()) != 0)
			{
				UE_CLOG(!Quiet, LogFileManager, Warning, TEXT("Could not delete '%s': %s"), Filename, *LastErrorText());
				return false;
			}
			return true;
		}

		virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, bool bDoNotRetryOrError) override
		{
			const std::string DestPath = ToUTF8(Dest);
			const std::string SrcPath = ToUTF8(Src);
			if (GetEntryType(SrcPath) == EEntryType::Missing)
			{
				UE_CLOG(!bDoNotRetryOrError, LogFileManager, Warning, TEXT("Could not move '%s': it does not exist."), Src);
				return false;
			}
			const EEntryType DestType = GetEntryType(DestPath);
			if (DestType != EEntryType::Missing)
			{
				if (!Replace || DestType == EEntryType::Directory) { return false; }
				if (!EvenIfReadOnly && IsOwnerReadOnly(DestPath)) { return false; }
			}
			const std::string DestDir = ParentOf(DestPath);
			if (!DestDir.empty() && !MakeDirectoryTree(DestDir)) { return false; }
			if (::rename(SrcPath.c_str(), DestPath.c_str()) == 0) { return true; }
			if (errno == EXDEV && GetEntryType(SrcPath) == EEntryType::File && CopyFileContents(DestPath, SrcPath))
			{
				return ::unlink(SrcPath.c_str()) == 0;
			}
			UE_CLOG(!bDoNotRetryOrError, LogFileManager, Warning, TEXT("Could not move '%s' to '%s': %s"), Src, Dest, *LastErrorText());
			return false;
		}

		virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes) override
		{
			const std::string DestPath = ToUTF8(Dest);
			const std::string SrcPath = ToUTF8(Src);
			if (GetEntryType(SrcPath) != EEntryType::File) { return COPY_Fail; }
			const EEntryType DestType = GetEntryType(DestPath);
			if (DestType != EEntryType::Missing)
			{
				if (!Replace || DestType != EEntryType::File) { return COPY_Fail; }
				if (!EvenIfReadOnly && IsOwnerReadOnly(DestPath)) { return COPY_Fail; }
			}
			if (!CopyFileContents(DestPath, SrcPath))
			{
				UE_LOG(LogFileManager, Warning, TEXT("Could not copy '%s' to '%s': %s"), Src, Dest, *LastErrorText());
				return COPY_Fail;
			}
			return COPY_OK;
		}

		virtual bool FileExists(const TCHAR* Filename) override { return GetEntryType(ToUTF8(Filename)) == EEntryType::File; }
		virtual bool DirectoryExists(const TCHAR* InDirectory) override { return GetEntryType(ToUTF8(InDirectory)) == EEntryType::Directory; }
		virtual bool IsReadOnly(const TCHAR* Filename) override { return IsOwnerReadOnly(ToUTF8(Filename)); }

		virtual int64 FileSize(const TCHAR* Filename) override
		{
			struct stat Info;
			const std::string Path = ToUTF8(Filename);
			if (Path.empty() || ::stat(Path.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) { return -1; }
			return int64(Info.st_size);
		}

		virtual FDateTime GetTimeStamp(const TCHAR* Filename) override
		{
			struct stat Info;
			const std::string Path = ToUTF8(Filename);
			if (Path.empty() || ::stat(Path.c_str(), &Info) != 0) { return FDateTime::MinValue(); }
			return FDateTime(FDateTime::FromUnixTimestamp(int64(Info.st_mtim.tv_sec)).GetTicks() + int64(Info.st_mtim.tv_nsec) / 100);
		}

		virtual bool MakeDirectory(const TCHAR* Path, bool Tree) override
		{
			const std::string NativePath = TrimTrailingSlashes(ToUTF8(Path));
			if (NativePath.empty()) { return false; }
			if (Tree) { return MakeDirectoryTree(NativePath); }
			if (GetEntryType(NativePath) == EEntryType::Directory) { return true; }
			return ::mkdir(NativePath.c_str(), 0777) == 0;
		}

		virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree) override
		{
			const std::string NativePath = TrimTrailingSlashes(ToUTF8(Path));
			struct stat Info;
			if (NativePath.empty() || ::lstat(NativePath.c_str(), &Info) != 0) { return !RequireExists; }
			if (!S_ISDIR(Info.st_mode)) { return false; }
			return Tree ? RemoveTree(NativePath) : ::rmdir(NativePath.c_str()) == 0;
		}

		virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) override
		{
			FString Wildcard(Filename);
			Wildcard.ReplaceCharInline(TCHAR('\\'), TCHAR('/'), ESearchCase::CaseSensitive);
			int32 Slash = INDEX_NONE;
			FString Directory;
			FString Pattern = Wildcard;
			if (Wildcard.FindLastChar(TCHAR('/'), Slash))
			{
				Directory = Wildcard.Left(Slash == 0 ? 1 : Slash);
				Pattern = Wildcard.RightChop(Slash + 1);
			}
			const int32 From = FileNames.Num();
			TArray<FDirEntry> Entries;
			if (!ListDirectory(ToUTF8(Directory), Entries)) { return; }
			for (const FDirEntry& Entry : Entries)
			{
				if (!((Files && Entry.bIsFile) || (Directories && Entry.bIsDirectory))) { continue; }
				FString Name = FromUTF8(Entry.Name);
				if (MatchesPattern(Name, Pattern)) { FileNames.Add(MoveTemp(Name)); }
			}
			SortPaths(FileNames, From);
		}

		virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension) override
		{
			FString Pattern(TEXT("*"));
			if (FileExtension && *FileExtension)
			{
				Pattern += *FileExtension == TCHAR('.') ? FString(FileExtension) : FString(TEXT(".")) + FileExtension;
			}
			FString Dir(Directory ? Directory : TEXT(""));
			if (Dir.IsEmpty()) { Dir = TEXT("."); }
			FindFiles(FoundFiles, *(Dir / Pattern), true, false);
		}

		virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files, bool Directories, bool bClearFileNames) override
		{
			if (bClearFileNames) { FileNames.Reset(); }
			const int32 From = FileNames.Num();
			FString Start(StartDirectory);
			Start.ReplaceCharInline(TCHAR('\\'), TCHAR('/'), ESearchCase::CaseSensitive);
			while (Start.Len() > 1 && Start[Start.Len() - 1] == TCHAR('/')) { Start.LeftChopInline(1); }
			if (Start.IsEmpty()) { Start = TEXT("."); }
			const FString Pattern(Filename ? Filename : TEXT("*"));
			Recurse(FileNames, ToUTF8(Start), Start, Pattern, Files, Directories, 0);
			SortPaths(FileNames, From);
		}

	private:
		void Recurse(TArray<FString>& Out, const std::string& NativeDir, const FString& Dir, const FString& Pattern, bool Files, bool Directories, int32 Depth)
		{
			// Deep enough for any real tree; guards against pathological nesting.
			if (Depth > 256) { return; }
			TArray<FDirEntry> Entries;
			if (!ListDirectory(NativeDir, Entries)) { return; }
			for (const FDirEntry& Entry : Entries)
			{
				const FString Name = FromUTF8(Entry.Name);
				const FString Full = (Dir == TEXT("/") ? FString() : Dir) + TEXT("/") + Name;
				if (((Files && Entry.bIsFile) || (Directories && Entry.bIsDirectory)) && MatchesPattern(Name, Pattern))
				{
					Out.Add(Full);
				}
				if (Entry.bIsDirectory && !Entry.bIsLink)
				{
					Recurse(Out, (NativeDir == "/" ? std::string() : NativeDir) + "/" + Entry.Name, Full, Pattern, Files, Directories, Depth + 1);
				}
			}
		}
	};
}

IFileManager& IFileManager::Get()
{
	static FFileManagerGeneric Instance;
	return Instance;
}
