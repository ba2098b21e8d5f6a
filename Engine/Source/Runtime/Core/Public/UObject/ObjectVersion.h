#pragma once

// Package file versions of the object format: the version an archive reports through UE4Ver().

#include "CoreTypes.h"

enum EEngineObjectUE4Version
{
	// The oldest package version this platform's readers know.
	VER_UE4_OLDEST_LOADABLE_PACKAGE = 214,
	VER_UE4_AUTOMATIC_VERSION_PLUS_ONE = 523,
	VER_UE4_AUTOMATIC_VERSION = VER_UE4_AUTOMATIC_VERSION_PLUS_ONE - 1,
};

enum EEngineObjectLicenseeUE4Version
{
	VER_LIC_NONE = 0,
	VER_LIC_AUTOMATIC_VERSION_PLUS_ONE,
	VER_LIC_AUTOMATIC_VERSION = VER_LIC_AUTOMATIC_VERSION_PLUS_ONE - 1,
};

// The versions new archives start with.
inline constexpr int32 GPackageFileUE4Version = VER_UE4_AUTOMATIC_VERSION;
inline constexpr int32 GPackageFileLicenseeUE4Version = VER_LIC_AUTOMATIC_VERSION;
