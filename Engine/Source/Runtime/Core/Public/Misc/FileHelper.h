#pragma once

// FFileHelper: whole-file reads and writes of bytes, text and lines.
// Text is read as UTF-8 (a UTF-8 BOM is skipped, UTF-16 LE/BE BOMs are honoured, invalid bytes
// become U+FFFD) and written as UTF-8 without BOM unless an encoding is asked for. Writes create
// missing folders and replace the file atomically: a failed write leaves the old file as it was.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "HAL/FileManager.h"

struct FFileHelper
{
	enum class EHashOptions
	{
		None = 0,
		EnableVerify = 1 << 0,
		ErrorMissingHash = 1 << 1,
	};

	enum class EEncodingOptions
	{
		AutoDetect,          // ours: UTF-8 without BOM
		ForceAnsi,           // one byte per character; characters above 0x7F become '?'
		ForceUnicode,        // UTF-16 LE with BOM
		ForceUTF8,           // UTF-8 with BOM
		ForceUTF8WithoutBOM, // UTF-8 without BOM
	};

	static CORE_API bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
	static CORE_API bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = 0);
	// Lines split at "\r\n", "\r" or "\n"; empty lines are kept, a final line break adds no line.
	static CORE_API bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);

	// Decodes a file's bytes as LoadFileToString does.
	static CORE_API void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	static CORE_API bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
	static CORE_API bool SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
	// Writes each line followed by "\n".
	static CORE_API bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
};
