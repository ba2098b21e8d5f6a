/*
 * Checks how StaticExec offers a command line to the living FSelfRegisteringExec instances,
 * stopping at the first that returns true. Constructing an instance registers it and destroying it
 * removes it, with no further call. The test instances record each line they are offered, so the
 * counts show who was asked.
 */
#include <gtest/gtest.h>

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Misc/CoreMisc.h"
#include "Misc/OutputDevice.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"

namespace
{
	class FNullOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	// Claims lines that start with its prefix and remembers every line it was offered.
	class FPrefixExec : public FSelfRegisteringExec
	{
	public:
		explicit FPrefixExec(const TCHAR* InPrefix) : Prefix(InPrefix) {}
		// The line is recorded before the hook runs, and the hook runs before the answer is given,
		// so it can change the set of instances in the middle of a dispatch.
		virtual bool Exec(UWorld*, const TCHAR* Cmd, FOutputDevice&) override
		{
			Offered.Add(Cmd);
			if (OnExec) { OnExec(); }
			return FString(Cmd).StartsWith(Prefix);
		}
		FString Prefix;
		TArray<FString> Offered;
		TFunction<void()> OnExec;
	};
}

TEST(SelfRegisteringExecTests, LivingInstancesAreAskedInOrderUntilOneClaimsTheLine)
{
	FNullOutput Out;
	FPrefixExec First(TEXT("one"));
	FPrefixExec Second(TEXT("two"));
	EXPECT_TRUE(FSelfRegisteringExec::StaticExec(nullptr, TEXT("one 1"), Out));
	EXPECT_EQ(Second.Offered.Num(), 0);
	EXPECT_TRUE(FSelfRegisteringExec::StaticExec(nullptr, TEXT("two 2"), Out));
	EXPECT_FALSE(FSelfRegisteringExec::StaticExec(nullptr, TEXT("three"), Out));
	// First is asked about all three lines. Second misses "one 1", which First had already
	// claimed.
	EXPECT_EQ(First.Offered.Num(), 3);
	EXPECT_EQ(Second.Offered.Num(), 2);
	{
		// It would claim "three" if it were still registered, so the false result below shows that
		// its destructor removed it.
		FPrefixExec Gone(TEXT("three"));
	}
	EXPECT_FALSE(FSelfRegisteringExec::StaticExec(nullptr, TEXT("three"), Out));
}

TEST(SelfRegisteringExecTests, AnInstanceDestroyedByAnotherDuringTheLineIsNotAsked)
{
	FNullOutput Out;
	FPrefixExec First(TEXT("x"));
	TUniquePtr<FPrefixExec> Second = MakeUnique<FPrefixExec>(TEXT("y"));
	// First is asked first and destroys Second while the line is still being offered. Second would
	// have claimed "y", so a false result means it was skipped.
	First.OnExec = [&Second]() { Second.Reset(); };
	EXPECT_FALSE(FSelfRegisteringExec::StaticExec(nullptr, TEXT("y"), Out));
	EXPECT_FALSE(Second.IsValid());
}
