/*
 * Answers questions about the running process and puts threads to sleep. The executable's path is
 * read once, on first use, and split into folder and name for the getters to share.
 */
#include "HAL/PlatformProcess.h"

#include <chrono>
#include <climits>
#include <thread>
#include <unistd.h>

#include "Containers/String.h"
#include "FileSystemInternal.h"

namespace
{
	struct FExecutableInfo
	{
		FString Path;
		FString Dir;
		FString Name;

		FExecutableInfo()
		{
			char Buffer[PATH_MAX + 1];
			const ssize_t Len = ::readlink("/proc/self/exe", Buffer, PATH_MAX);
			if (Len > 0)
			{
				Path = FileSystemInternal::FromUTF8(Buffer, Len);
			}
			else
			{
				Path = FileSystemInternal::GetWorkingDirectory() + TEXT("/Unknown");
			}
			int32 Slash = INDEX_NONE;
			Path.FindLastChar(TCHAR('/'), Slash);
			// For "/opt/game/App" the last slash is at 9, so Dir is "/opt/game/" and Name is
			// "App".
			Dir = Path.Left(Slash + 1);
			Name = Path.RightChop(Slash + 1);
		}
	};

	const FExecutableInfo& GetExecutableInfo()
	{
		// The static object lives until exit, so the raw pointers the getters return stay valid.
		static const FExecutableInfo Info;
		return Info;
	}
}

const TCHAR* FPlatformProcess::BaseDir() { return *GetExecutableInfo().Dir; }
const TCHAR* FPlatformProcess::ExecutablePath() { return *GetExecutableInfo().Path; }
const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension) { return *GetExecutableInfo().Name; }
uint32 FPlatformProcess::GetCurrentProcessId() { return uint32(::getpid()); }

void FPlatformProcess::Sleep(float Seconds)
{
	if (Seconds > 0.0f)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
	}
	else
	{
		std::this_thread::yield();
	}
}
