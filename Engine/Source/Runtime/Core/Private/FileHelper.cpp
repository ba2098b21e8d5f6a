#include "Misc/FileHelper.h"

#include <cerrno>

#include "FileSystemInternal.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogFileHelper, Log, All);

namespace
{
	using namespace FileSystemInternal;

	void AppendUTF16(TArray<TCHAR>& Out, const uint8* Bytes, int32 Size, bool bBigEndian)
	{
		const int32 Count = Size / 2;
		const int32 Start = Out.Num();
		Out.SetNum(Start + Count + (Size & 1), false);
		TCHAR* Dest = Out.GetData() + Start;
		for (int32 i = 0; i < Count; ++i)
		{
			const uint8 A = Bytes[2 * i], B = Bytes[2 * i + 1];
			Dest[i] = bBigEndian ? TCHAR((A << 8) | B) : TCHAR((B << 8) | A);
		}
		// A dangling odd byte cannot be a whole code unit.
		if (Size & 1) { Dest[Count] = TCHAR(0xFFFD); }
	}

	bool WriteBytes(const TCHAR* Filename, const void* Bytes, int64 NumBytes, uint32 WriteFlags)
	{
		const std::string Path = ToUTF8(Filename);
		const EEntryType Existing = GetEntryType(Path);
		if ((WriteFlags & FILEWRITE_NoReplaceExisting) && Existing != EEntryType::Missing)
		{
			return false;
		}
		if (Existing == EEntryType::File && !(WriteFlags & FILEWRITE_EvenIfReadOnly) && IFileManager::Get().IsReadOnly(Filename))
		{
			UE_CLOG(!(WriteFlags & FILEWRITE_Silent), LogFileHelper, Warning, TEXT("Could not write '%s': it is read-only."), Filename);
			return false;
		}
		bool bOk;
		if ((WriteFlags & FILEWRITE_Append) && Existing == EEntryType::File)
		{
			// Rewrite old + new through the same atomic path so a failure keeps the old file.
			TArray<uint8> Combined;
			bOk = ReadWholeFile(Path, Combined);
			if (bOk)
			{
				Combined.Append(static_cast<const uint8*>(Bytes), int32(NumBytes));
				bOk = WriteFileAtomically(Path, Combined.GetData(), Combined.Num());
			}
		}
		else
		{
			bOk = WriteFileAtomically(Path, Bytes, NumBytes);
		}
		UE_CLOG(!bOk && !(WriteFlags & FILEWRITE_Silent), LogFileHelper, Warning, TEXT("Could not write '%s': %s"), Filename ? Filename : TEXT(""), *LastErrorText());
		return bOk;
	}

	void EncodeString(std::string& Out, const TCHAR* Chars, int32 Len, FFileHelper::EEncodingOptions Encoding, bool bWithBOM)
	{
		using EEncodingOptions = FFileHelper::EEncodingOptions;
		switch (Encoding)
		{
		case EEncodingOptions::ForceAnsi:
			Out.reserve(Out.size() + SIZE_T(Len));
			for (int32 i = 0; i < Len; ++i) { Out += Chars[i] < 0x80 ? char(Chars[i]) : '?'; }
			break;
		case EEncodingOptions::ForceUnicode:
			Out.reserve(Out.size() + SIZE_T(Len) * 2 + 2);
			if (bWithBOM) { Out += "\xFF\xFE"; }
			for (int32 i = 0; i < Len; ++i)
			{
				Out += char(Chars[i] & 0xFF);
				Out += char(Chars[i] >> 8);
			}
			break;
		case EEncodingOptions::ForceUTF8:
			if (bWithBOM) { Out += "\xEF\xBB\xBF"; }
			AppendUTF8(Out, Chars, Len);
			break;
		case EEncodingOptions::AutoDetect:
		case EEncodingOptions::ForceUTF8WithoutBOM:
		default:
			AppendUTF8(Out, Chars, Len);
			break;
		}
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	if (!ReadWholeFile(ToUTF8(Filename), Result))
	{
		// Callers report a missing file in their own words, so this stays out of the default log.
		UE_CLOG(!(Flags & FILEREAD_Silent), LogFileHelper, Verbose, TEXT("Could not read '%s': %s"), Filename ? Filename : TEXT(""), *LastErrorText());
		return false;
	}
	return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	Result.Empty();
	if (!Buffer || Size <= 0) { return; }
	TArray<TCHAR> Chars;
	if (Size >= 2 && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
	{
		AppendUTF16(Chars, Buffer + 2, Size - 2, false);
	}
	else if (Size >= 2 && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
	{
		AppendUTF16(Chars, Buffer + 2, Size - 2, true);
	}
	else if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		AppendFromUTF8(Chars, Buffer + 3, Size - 3);
	}
	else
	{
		AppendFromUTF8(Chars, Buffer, Size);
	}
	if (Chars.Num() > 0) { Result = FString(Chars.Num(), Chars.GetData()); }
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, ReadFlags)) { return false; }
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	Result.Reset();
	FString Text;
	if (!LoadFileToString(Text, Filename)) { return false; }
	const TCHAR* Chars = *Text;
	const int32 Len = Text.Len();
	int32 LineStart = 0;
	for (int32 i = 0; i < Len; ++i)
	{
		if (Chars[i] == TCHAR('\r') || Chars[i] == TCHAR('\n'))
		{
			Result.Emplace(i - LineStart, Chars + LineStart);
			if (Chars[i] == TCHAR('\r') && i + 1 < Len && Chars[i + 1] == TCHAR('\n')) { ++i; }
			LineStart = i + 1;
		}
	}
	if (LineStart < Len) { Result.Emplace(Len - LineStart, Chars + LineStart); }
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	return WriteBytes(Filename, Array.GetData(), Array.Num(), WriteFlags);
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	// Appending must not put a second BOM in the middle of the file.
	const bool bWithBOM = !((WriteFlags & FILEWRITE_Append) && GetEntryType(ToUTF8(Filename)) == EEntryType::File);
	std::string Bytes;
	EncodeString(Bytes, *String, String.Len(), EncodingOptions, bWithBOM);
	return WriteBytes(Filename, Bytes.data(), int64(Bytes.size()), WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	int32 Total = 0;
	for (const FString& Line : Lines) { Total += Line.Len() + 1; }
	FString Joined;
	Joined.Reserve(Total);
	for (const FString& Line : Lines)
	{
		Joined += Line;
		Joined.AppendChar(TCHAR('\n'));
	}
	return SaveStringToFile(Joined, Filename, EncodingOptions, FileManager, WriteFlags);
}
