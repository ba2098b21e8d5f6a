#pragma once

// CRC-32 (the common reflected 0xEDB88320 polynomial) of memory and of strings.

#include "CoreTypes.h"

struct FCrc
{
	static const uint32 CRCTable[256];

	// CRC-32 of Length bytes, continuing from a previous result CRC.
	static uint32 MemCrc32(const void* Data, int32 Length, uint32 CRC = 0);

	// CRC of a null-terminated string. Each character counts as four little-endian bytes, so the result
	// does not depend on the character type; case matters.
	template <typename CharType>
	static uint32 StrCrc32(const CharType* Data, uint32 CRC = 0)
	{
		CRC = ~CRC;
		for (; *Data; ++Data)
		{
			uint32 Ch = uint32(*Data);
			for (int32 Byte = 0; Byte < 4; ++Byte)
			{
				CRC = (CRC >> 8) ^ CRCTable[(CRC ^ Ch) & 0xFF];
				Ch >>= 8;
			}
		}
		return ~CRC;
	}
};
