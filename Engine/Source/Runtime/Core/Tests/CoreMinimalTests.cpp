#include "CoreMinimal.h"

#include <gtest/gtest.h>

// The umbrella header must stand alone and give the everyday types together.
TEST(CoreMinimalTests, EverydayTypesWorkTogether)
{
	TMap<FName, FString> Names;
	Names.Add(FName(TEXT("Hero")), FString::Printf(TEXT("%d"), 7));
	const FText Text = FText::FromString(*Names[FName(TEXT("hero"))]);
	EXPECT_EQ(Text.ToString(), TEXT("7"));
	EXPECT_EQ(FMath::Clamp(FVector(3.f, 0.f, 0.f).Size(), 0.f, 2.f), 2.f);
}
