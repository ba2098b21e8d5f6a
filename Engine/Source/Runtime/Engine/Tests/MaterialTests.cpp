/*
 * Checks dynamic material instances and sound assets against objects built in a fixture-owned
 * package. The fixture roots that package and creates one base material, which the tests use
 * directly as a parent or reach through a chain of instances. Parameter tests write through the
 * setters, then read back through the getters to show replacement, inheritance and survival across
 * garbage collection.
 */
#include <gtest/gtest.h>

#include "Engine/Texture2D.h"
#include "EngineTestFixture.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/OutputDeviceCapture.h"
#include "Sound/DialogueWave.h"
#include "Sound/SoundWave.h"
#include "Templates/Casts.h"
#include "UObject/PropertyTypes.h"

class MaterialTests : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		Outer = NewObject<UPackage>(nullptr, UPackage::StaticClass(), TEXT("/Game/MaterialTests"));
		// Rooted so that CollectGarbage in a test cannot take the package; TearDown must undo this
		// before the base fixture shuts down.
		Outer->AddToRoot();
		Base = NewObject<UMaterial>(Outer, UMaterial::StaticClass(), TEXT("M_Base"));
	}

	void TearDown() override
	{
		Outer->RemoveFromRoot();
		FEngineWorldTest::TearDown();
	}

	UPackage* Outer = nullptr;
	UMaterial* Base = nullptr;
};

TEST_F(MaterialTests, CreateKeepsParentAndOuter)
{
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Base, Outer);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Parent, Base);
	EXPECT_EQ(Instance->GetOuter(), Outer);
	EXPECT_TRUE(Instance->IsA(UMaterialInterface::StaticClass()));

	UMaterialInstanceDynamic* Transient = UMaterialInstanceDynamic::Create(Base, nullptr);
	ASSERT_NE(Transient, nullptr);
	EXPECT_EQ(Transient->GetOuter(), GetTransientPackage());

	FScopedLogCapture Capture(true);
	EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, Outer), nullptr);
	EXPECT_EQ(Capture.Num(), 1);
}

TEST_F(MaterialTests, ParametersAreSetReplacedAndInherited)
{
	UTexture2D* First = UTexture2D::CreateTransient(1, 1);
	UTexture2D* Second = UTexture2D::CreateTransient(1, 1);
	UMaterialInstanceDynamic* Parent = UMaterialInstanceDynamic::Create(Base, Outer);
	UMaterialInstanceDynamic* Child = UMaterialInstanceDynamic::Create(Parent, Outer);

	Parent->SetTextureParameterValue(TEXT("Icon"), First);
	Parent->SetScalarParameterValue(TEXT("Opacity"), 0.25f);
	Child->SetTextureParameterValue(TEXT("Mask"), First);
	// FName ignores case, so this overwrites "Mask" instead of adding an entry, and the count
	// below stays at 1.
	Child->SetTextureParameterValue(TEXT("mask"), Second);
	Child->SetVectorParameterValue(TEXT("Tint"), FLinearColor::Red);

	EXPECT_EQ(Child->TextureParameterValues.Num(), 1);
	EXPECT_EQ(Child->K2_GetTextureParameterValue(TEXT("Mask")), Second);
	EXPECT_EQ(Child->K2_GetTextureParameterValue(TEXT("Icon")), First);
	EXPECT_EQ(Child->K2_GetScalarParameterValue(TEXT("Opacity")), 0.25f);
	EXPECT_EQ(Child->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor::Red);

	// Preset to a real texture, so a failed lookup that wrote to its out argument would be
	// noticed.
	UTexture* Missing = Second;
	EXPECT_FALSE(Child->GetTextureParameterValue(TEXT("Nothing"), Missing));
	EXPECT_EQ(Missing, Second);
	// Inheritance runs from parent to child, so a value set on Child stays invisible to Parent.
	EXPECT_EQ(Parent->K2_GetTextureParameterValue(TEXT("Mask")), nullptr);

	// Textures set as parameters, and the parent, are kept alive by the instance.
	Child->AddToRoot();
	// Neither texture is rooted. Second must be reached through Child's own value, and First
	// through Child's reference to Parent.
	CollectGarbage();
	EXPECT_TRUE(IsValid(Child->K2_GetTextureParameterValue(TEXT("Mask"))));
	EXPECT_TRUE(IsValid(Child->K2_GetTextureParameterValue(TEXT("Icon"))));
	Child->RemoveFromRoot();
}

TEST_F(MaterialTests, SoundAssetsAreReflectedPlainAssets)
{
	USoundWave* Wave = NewObject<USoundWave>(Outer, USoundWave::StaticClass(), TEXT("SW_Line"));
	Wave->Duration = 2.5f;
	USoundBase* AsBase = Wave;
	EXPECT_EQ(Cast<USoundWave>(AsBase), Wave);
	EXPECT_FLOAT_EQ(AsBase->GetDuration(), 2.5f);
	EXPECT_NE(FindFProperty<FProperty>(USoundWave::StaticClass(), TEXT("Duration")), nullptr);
	EXPECT_TRUE(USoundBase::StaticClass()->HasAnyClassFlags(CLASS_Abstract));

	UDialogueWave* Dialogue = NewObject<UDialogueWave>(Outer, UDialogueWave::StaticClass(), TEXT("DW_Line"));
	Dialogue->SoundWave = Wave;
	// Widening to UObject first makes Cast decide by the run-time class: a dialogue wave refers to
	// a sound wave but is not one.
	EXPECT_EQ(Cast<USoundWave>(static_cast<UObject*>(Dialogue)), nullptr);
	EXPECT_NE(FindFProperty<FProperty>(UDialogueWave::StaticClass(), TEXT("SpokenText")), nullptr);
}
