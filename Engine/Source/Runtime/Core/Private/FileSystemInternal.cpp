#include "FileSystemInternal.h"

#include "Containers/StringConv.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystemInternal
{
	void AppendUTF8(std::string& Out, const TCHAR* Src, int32 Len) { StringConv::AppendUTF8(Out, Src, Len); }

	void AppendFromUTF8(TArray<TCHAR>& Out, const uint8* Src, int64 Len)
	{
		// An FString cannot hold more; the caller's size checks keep file reads below this.
		check(Len >= 0 && Len <= int64(0x7fffffff) - Out.Num());
		// Worst case one code unit per byte.
		const int32 Start = Out.Num();
		Out.SetNum(Start + int32(Len), false);
		const int32 Written = StringConv::UTF8ToUTF16(reinterpret_cast<const ANSICHAR*>(Src), int32(Len), Out.GetData() + Start);
		Out.SetNum(Start + Written, false);
	}

	FString FromUTF8(const char* Src, int64 Len)
	{
		check(Len <= int64(0x7fffffff));
		return Len > 0 ? StringConv::UTF8ToFString(Src, int32(Len)) : FString();
	}

	EEntryType GetEntryType(const std::string& NativePath)
	{
		struct stat Info;
		if (NativePath.empty() || ::stat(NativePath.c_str(), &Info) != 0) { return EEntryType::Missing; }
		if (S_ISREG(Info.st_mode)) { return EEntryType::File; }
		if (S_ISDIR(Info.st_mode)) { return EEntryType::Directory; }
		return EEntryType::Other;
	}

	bool MakeDirectoryTree(const std::string& NativePath)
	{
		if (NativePath.empty()) { return false; }
		const EEntryType Type = GetEntryType(NativePath);
		if (Type == EEntryType::Directory) { return true; }
		if (Type != EEntryType::Missing) { return false; }
		std::string Trimmed = NativePath;
		while (Trimmed.size() > 1 && Trimmed.back() == '/') { Trimmed.pop_back(); }
		const SIZE_T Slash = Trimmed.find_last_of('/');
		if (Slash != std::string::npos && Slash > 0)
		{
			if (!MakeDirectoryTree(Trimmed.substr(0, Slash))) { return false; }
		}
		if (::mkdir(Trimmed.c_str(), 0777) == 0) { return true; }
		return errno == EEXIST && GetEntryType(Trimmed) == EEntryType::Directory;
	}

	namespace
	{
		bool WriteAll(int Fd, const void* Bytes, int64 NumBytes)
		{
			const char* P = static_cast<const char*>(Bytes);
			while (NumBytes > 0)
			{
				const ssize_t Written = ::write(Fd, P, SIZE_T(NumBytes));
				if (Written < 0)
				{
					if (errno == EINTR) { continue; }
					return false;
				}
				P += Written;
				NumBytes -= Written;
			}
			return true;
		}
	}

	bool WriteFileAtomically(const std::string& NativePath, const void* Bytes, int64 NumBytes)
	{
		if (NativePath.empty()) { errno = ENOENT; return false; }
		if (NativePath.back() == '/') { errno = EISDIR; return false; }
		const SIZE_T Slash = NativePath.find_last_of('/');
		if (Slash != std::string::npos && Slash > 0 && !MakeDirectoryTree(NativePath.substr(0, Slash))) { return false; }

		// Writing through a symbolic link replaces the file it points to, not the link.
		std::string Target = NativePath;
		struct stat LinkInfo;
		if (::lstat(NativePath.c_str(), &LinkInfo) == 0 && S_ISLNK(LinkInfo.st_mode))
		{
			char* Resolved = ::realpath(NativePath.c_str(), nullptr);
			if (Resolved)
			{
				Target = Resolved;
				std::free(Resolved);
			}
		}

		// Never replace a directory or device; rename() would refuse some of these but not all.
		struct stat Info;
		const bool bExists = ::stat(Target.c_str(), &Info) == 0;
		if (bExists && !S_ISREG(Info.st_mode)) { errno = EISDIR; return false; }

		static uint32 Counter = 0;
		const std::string TempPath = Target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++Counter);
		const int Fd = ::open(TempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (Fd < 0) { return false; }
		// The replacement keeps the old file's permissions.
		if (bExists) { ::fchmod(Fd, Info.st_mode & 07777); }
		bool bOk = WriteAll(Fd, Bytes, NumBytes);
		bOk = (::close(Fd) == 0) && bOk;
		if (bOk && ::rename(TempPath.c_str(), Target.c_str()) == 0) { return true; }
		const int SavedErrno = errno;
		::unlink(TempPath.c_str());
		errno = SavedErrno;
		return false;
	}

	bool ReadWholeFile(const std::string& NativePath, TArray<uint8>& OutBytes)
	{
		OutBytes.Reset();
		if (NativePath.empty()) { return false; }
		// Non-blocking so that a FIFO of that name cannot stall us; it is refused below anyway.
		const int Fd = ::open(NativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
		if (Fd < 0) { return false; }
		struct stat Info;
		const bool bStatted = ::fstat(Fd, &Info) == 0;
		if (!bStatted || !S_ISREG(Info.st_mode) || Info.st_size > int64(0x7fffffff))
		{
			::close(Fd);
			if (bStatted) { errno = S_ISDIR(Info.st_mode) ? EISDIR : EINVAL; }
			return false;
		}
		OutBytes.SetNum(int32(Info.st_size));
		int64 Total = 0;
		for (;;)
		{
			if (Total == OutBytes.Num())
			{
				// The file may have grown since fstat.
				if (OutBytes.Num() == 0x7fffffff) { break; }
				OutBytes.SetNum(OutBytes.Num() + 4096, false);
			}
			const ssize_t Read = ::read(Fd, OutBytes.GetData() + Total, SIZE_T(OutBytes.Num() - Total));
			if (Read < 0)
			{
				if (errno == EINTR) { continue; }
				::close(Fd);
				OutBytes.Reset();
				return false;
			}
			if (Read == 0) { break; }
			Total += Read;
		}
		::close(Fd);
		OutBytes.SetNum(int32(Total), false);
		return true;
	}

	FString GetWorkingDirectory()
	{
		std::string Buffer(256, '\0');
		while (::getcwd(Buffer.data(), Buffer.size()) == nullptr)
		{
			if (errno != ERANGE || Buffer.size() > (1u << 20)) { return FString(TEXT("/")); }
			Buffer.resize(Buffer.size() * 2);
		}
		Buffer.resize(std::strlen(Buffer.c_str()));
		while (Buffer.size() > 1 && Buffer.back() == '/') { Buffer.pop_back(); }
		return FromUTF8(Buffer);
	}

	FString LastErrorText()
	{
		return FString(std::strerror(errno));
	}
}
