#include "Misc/Crc.h"

#include <array>

namespace
{
	constexpr std::array<uint32, 256> MakeCrcTable()
	{
		std::array<uint32, 256> Table{};
		for (uint32 Index = 0; Index < 256; ++Index)
		{
			uint32 Value = Index;
			for (int32 Bit = 0; Bit < 8; ++Bit)
			{
				Value = (Value & 1) ? (Value >> 1) ^ 0xEDB88320u : (Value >> 1);
			}
			Table[Index] = Value;
		}
		return Table;
	}
	constexpr std::array<uint32, 256> GeneratedTable = MakeCrcTable();

}

// Spelled out from the generator so the table is constant-initialised.
#define CRC_ROW(N) GeneratedTable[N], GeneratedTable[N + 1], GeneratedTable[N + 2], GeneratedTable[N + 3], \
	GeneratedTable[N + 4], GeneratedTable[N + 5], GeneratedTable[N + 6], GeneratedTable[N + 7]
#define CRC_ROWS(N) CRC_ROW(N), CRC_ROW(N + 8), CRC_ROW(N + 16), CRC_ROW(N + 24)
const uint32 FCrc::CRCTable[256] = {CRC_ROWS(0), CRC_ROWS(32), CRC_ROWS(64), CRC_ROWS(96), CRC_ROWS(128), CRC_ROWS(160), CRC_ROWS(192), CRC_ROWS(224)};
#undef CRC_ROWS
#undef CRC_ROW

uint32 FCrc::MemCrc32(const void* InData, int32 Length, uint32 CRC)
{
	const uint8* Data = static_cast<const uint8*>(InData);
	CRC = ~CRC;
	for (int32 Index = 0; Index < Length; ++Index)
	{
		CRC = (CRC >> 8) ^ CRCTable[(CRC ^ Data[Index]) & 0xFF];
	}
	return ~CRC;
}
