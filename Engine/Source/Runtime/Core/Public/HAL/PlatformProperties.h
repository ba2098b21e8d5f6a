#pragma once

// Compile-time facts about the platform we run on. The platform name is the truthful "Linux";
// tests may override it to exercise platform-dependent paths.

#include "CoreTypes.h"

struct FPlatformProperties
{
	// "Linux", or the override set by SetPlatformNameOverride.
	static CORE_API const ANSICHAR* PlatformName();
	// The name used for platform-specific configuration files; follows PlatformName().
	static CORE_API const ANSICHAR* IniPlatformName();
	// Test seam: makes PlatformName() and IniPlatformName() return Name; null or "" restores "Linux".
	static CORE_API void SetPlatformNameOverride(const TCHAR* Name);

	static constexpr bool HasEditorOnlyData() { return WITH_EDITORONLY_DATA != 0; }
	static constexpr bool IsGameOnly() { return true; }
	static constexpr bool IsServerOnly() { return false; }
	static constexpr bool IsClientOnly() { return false; }
	static constexpr bool RequiresCookedData() { return false; }
	static constexpr bool IsLittleEndian() { return true; }
	static constexpr bool SupportsWindowedMode() { return true; }
};
