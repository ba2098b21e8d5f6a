#pragma once

// Fixed-size integers, characters and the small macros every module uses.

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;

// Text is UTF-16 throughout; files are converted at the boundary.
using TCHAR = char16_t;
using ANSICHAR = char;
using WIDECHAR = char16_t;
using UTF8CHAR = char;
using UTF16CHAR = char16_t;
using UTF32CHAR = char32_t;

#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define LIKELY(x) __builtin_expect(!!(x), 1)
#define UNLIKELY(x) __builtin_expect(!!(x), 0)

// Module export macros exist so engine-style declarations read unchanged; everything links statically.
#define CORE_API
#define COREUOBJECT_API
#define JSON_API
#define ENGINE_API

enum { INDEX_NONE = -1 };

enum class EForceInit { ForceInit, ForceInitToZero };
using enum EForceInit;
enum ENoInit { NoInit };

#define UE_ARRAY_COUNT(a) (sizeof(a) / sizeof((a)[0]))
#define PLATFORM_LINUX 1
#define PLATFORM_MAC 0
#define PLATFORM_WINDOWS 0
#define PLATFORM_IOS 0
#define PLATFORM_ANDROID 0
#define PLATFORM_HTML5 0
#define WITH_EDITOR 0
#define WITH_EDITORONLY_DATA 0
#ifndef UE_BUILD_SHIPPING
#define UE_BUILD_SHIPPING 0
#endif
#define NO_LOGGING UE_BUILD_SHIPPING
