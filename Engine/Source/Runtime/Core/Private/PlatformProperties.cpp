/*
 * Reports "Linux" as the platform name unless a non-empty override has been stored in a
 * function-local static string.
 */
#include "HAL/PlatformProperties.h"

#include <string>

#include "FileSystemInternal.h"

namespace
{
	std::string& PlatformNameOverride()
	{
		static std::string Name;
		return Name;
	}
}

const ANSICHAR* FPlatformProperties::PlatformName()
{
	const std::string& Override = PlatformNameOverride();
	// Setting another override can invalidate a pointer returned earlier.
	return Override.empty() ? "Linux" : Override.c_str();
}

const ANSICHAR* FPlatformProperties::IniPlatformName()
{
	return PlatformName();
}

void FPlatformProperties::SetPlatformNameOverride(const TCHAR* Name)
{
	PlatformNameOverride() = FileSystemInternal::ToUTF8(Name);
}
