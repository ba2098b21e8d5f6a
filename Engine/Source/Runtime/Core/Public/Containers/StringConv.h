#pragma once

// UTF-8 <-> UTF-16 conversion. Invalid or truncated UTF-8 decodes to U+FFFD (one per maximal
// bad subsequence); lone UTF-16 surrogates encode as U+FFFD. "ANSI" text is taken as UTF-8.

#include <string>
#include <string_view>

#include "Containers/String.h"
#include "CoreTypes.h"

namespace StringConv
{
	// Dest must have room for SrcLen code units. Returns the number written (no terminator).
	CORE_API int32 UTF8ToUTF16(const ANSICHAR* Src, int32 SrcLen, TCHAR* Dest);
	// Dest must have room for 3 * SrcLen bytes. Returns the number written (no terminator).
	CORE_API int32 UTF16ToUTF8(const TCHAR* Src, int32 SrcLen, ANSICHAR* Dest);

	CORE_API FString UTF8ToFString(const ANSICHAR* Src, int32 SrcLen);
	inline FString UTF8ToFString(std::string_view Src) { return UTF8ToFString(Src.data(), int32(Src.size())); }
	CORE_API void AppendUTF8(std::string& Out, const TCHAR* Src, int32 SrcLen);
	inline std::string FStringToUTF8(const FString& Str)
	{
		std::string Out;
		AppendUTF8(Out, *Str, Str.Len());
		return Out;
	}
	inline std::string TCHARToUTF8(std::u16string_view Src)
	{
		std::string Out;
		AppendUTF8(Out, Src.data(), int32(Src.size()));
		return Out;
	}
}

// Converts for the lifetime of the object; Get() is always null-terminated.
class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Src) : FTCHARToUTF8(Src, FCString::Strlen(Src)) {}
	FTCHARToUTF8(const TCHAR* Src, int32 SrcLen) { if (Src && SrcLen > 0) { StringConv::AppendUTF8(Buffer, Src, SrcLen); } }
	FTCHARToUTF8(const FTCHARToUTF8&) = delete;
	FTCHARToUTF8& operator=(const FTCHARToUTF8&) = delete;

	const ANSICHAR* Get() const { return Buffer.c_str(); }
	// In bytes, without the terminator.
	int32 Length() const { return int32(Buffer.size()); }

private:
	std::string Buffer;
};

class FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Src) : FUTF8ToTCHAR(Src, FCStringAnsi::Strlen(Src)) {}
	FUTF8ToTCHAR(const ANSICHAR* Src, int32 SrcLen)
	{
		if (Src && SrcLen > 0)
		{
			Buffer.resize(SIZE_T(SrcLen));
			Buffer.resize(SIZE_T(StringConv::UTF8ToUTF16(Src, SrcLen, Buffer.data())));
		}
	}
	FUTF8ToTCHAR(const FUTF8ToTCHAR&) = delete;
	FUTF8ToTCHAR& operator=(const FUTF8ToTCHAR&) = delete;

	const TCHAR* Get() const { return Buffer.c_str(); }
	// In UTF-16 code units, without the terminator.
	int32 Length() const { return int32(Buffer.size()); }

private:
	std::u16string Buffer;
};

using FTCHARToANSI = FTCHARToUTF8;
using FANSIToTCHAR = FUTF8ToTCHAR;

#define TCHAR_TO_UTF8(Str) ((ANSICHAR*)FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) ((TCHAR*)FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) TCHAR_TO_UTF8(Str)
#define ANSI_TO_TCHAR(Str) UTF8_TO_TCHAR(Str)
