#pragma once

// Helpers shared by the file, path and configuration code: the UTF-8 <-> UTF-16 codec used at
// the file-system boundary, and thin wrappers over the POSIX calls.

#include <string>

#include "Containers/String.h"
#include "CoreTypes.h"

namespace FileSystemInternal
{
	// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
	void AppendUTF8(std::string& Out, const TCHAR* Src, int32 Len);
	inline std::string ToUTF8(const TCHAR* Src, int32 Len) { std::string Out; AppendUTF8(Out, Src, Len); return Out; }
	inline std::string ToUTF8(const FString& Str) { return ToUTF8(*Str, Str.Len()); }
	inline std::string ToUTF8(const TCHAR* Str) { return ToUTF8(Str ? Str : TEXT(""), FCString::Strlen(Str)); }

	// UTF-8 to UTF-16; every invalid or truncated sequence becomes one U+FFFD.
	void AppendFromUTF8(TArray<TCHAR>& Out, const uint8* Src, int64 Len);
	FString FromUTF8(const char* Src, int64 Len);
	inline FString FromUTF8(const std::string& Str) { return FromUTF8(Str.data(), int64(Str.size())); }

	enum class EEntryType { Missing, File, Directory, Other };
	EEntryType GetEntryType(const std::string& NativePath);

	// Creates the directory and its missing parents; true if it exists afterwards.
	bool MakeDirectoryTree(const std::string& NativePath);

	// Writes Bytes to a temporary file beside NativePath, then renames it over NativePath, so the
	// old file is replaced whole or not at all. Creates missing parent directories.
	bool WriteFileAtomically(const std::string& NativePath, const void* Bytes, int64 NumBytes);

	// Reads a whole regular file; false if it is missing, not a regular file or unreadable.
	bool ReadWholeFile(const std::string& NativePath, TArray<uint8>& OutBytes);

	// The current working directory as an absolute '/'-separated path without trailing '/'.
	FString GetWorkingDirectory();

	// The errno text of the last failed call.
	FString LastErrorText();
}
