/*
 * Checks that a key's name alone decides equality, hashing and mouse-button tests.
 */
#include <gtest/gtest.h>

#include "InputCoreTypes.h"
#include "Containers/Map.h"

TEST(InputCoreTests, KeysCompareHashAndClassifyByName)
{
	const FKey Left = EKeys::LeftMouseButton;
	EXPECT_TRUE(Left.IsValid());
	EXPECT_TRUE(Left.IsMouseButton());
	EXPECT_EQ(Left, FKey(TEXT("LeftMouseButton")));
	EXPECT_NE(Left, EKeys::RightMouseButton);
	EXPECT_EQ(Left.ToString(), FString(TEXT("LeftMouseButton")));

	EXPECT_FALSE(FKey().IsValid());
	EXPECT_EQ(FKey(), EKeys::Invalid);
	EXPECT_FALSE(FKey(TEXT("SpaceBar")).IsMouseButton());

	TMap<FKey, int32> Presses;
	Presses.Add(EKeys::LeftMouseButton, 1);
	// A key built separately from the same name must find the existing entry, raising 1 to 2.
	Presses.FindOrAdd(FKey(FName(TEXT("LeftMouseButton")))) += 1;
	EXPECT_EQ(Presses.Num(), 1);
	EXPECT_EQ(Presses[EKeys::LeftMouseButton], 2);
}
