/*
 * Checks the reflected class of the game instance and the access token string it carries. One test
 * looks the class up by its path and inspects its flags and the token property; the other creates
 * instances in the transient package and writes the token through that same property.
 */
#include <gtest/gtest.h>

#include <string>

#include "Containers/StringConv.h"
#include "DORVGameInstance.h"
#include "Engine/GameInstance.h"
#include "QuorinTestEnvironment.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	class GameInstanceTests : public FQuorinTest
	{
	};
}

TEST_F(GameInstanceTests, ClassIsFoundByTheNameTheProjectSettingsUse)
{
	UClass* Class = FindObject<UClass>(ANY_PACKAGE, TEXT("/Script/Quorin.DORVGameInstance"));
	ASSERT_EQ(Class, UDORVGameInstance::StaticClass());
	EXPECT_TRUE(Class->IsChildOf(UGameInstance::StaticClass()));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
	// Taken over from the base.
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Transient));
	EXPECT_EQ(Utf8(Class->GetConfigName()), "Game");

	FStrProperty* Token = CastField<FStrProperty>(Class->FindPropertyByName(TEXT("AccessJWTString")));
	ASSERT_NE(Token, nullptr);
	EXPECT_TRUE(Token->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
	// Without CPF_Config the config system neither loads the token from an ini file nor saves it
	// to one.
	EXPECT_FALSE(Token->HasAnyPropertyFlags(CPF_BlueprintReadOnly | CPF_Config | CPF_EditConst));
}

TEST_F(GameInstanceTests, ANewGameInstanceHasNoAccessToken)
{
	UDORVGameInstance* Instance = NewObject<UDORVGameInstance>(GetTransientPackage());
	ASSERT_NE(Instance, nullptr);
	EXPECT_TRUE(Instance->AccessJWTString.IsEmpty());
	// The class default object is checked as well, because new instances start from its values.
	EXPECT_TRUE(GetDefault<UDORVGameInstance>()->AccessJWTString.IsEmpty());

	// Content writes it through reflection; other instances keep theirs.
	FStrProperty* Token = CastField<FStrProperty>(UDORVGameInstance::StaticClass()->FindPropertyByName(TEXT("AccessJWTString")));
	Token->SetPropertyValue_InContainer(Instance, TEXT("token"));
	EXPECT_EQ(Utf8(Instance->AccessJWTString), "token");
	EXPECT_TRUE(NewObject<UDORVGameInstance>(GetTransientPackage())->AccessJWTString.IsEmpty());
}
