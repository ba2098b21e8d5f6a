/*
 * Checks the record an ability gives of itself to the user interface, built from its cooldown
 * effect, cost effect, material and class. The ability names its effects by class, so the numbers
 * come from the effects' class default objects: the fixture writes to those shared objects before
 * each test, and GetAbilityInfo then reads them. Tests that need other input change it after
 * SetUp. The last two tests look at the same data through reflection, as script would.
 */
#include <gtest/gtest.h>

#include "AbilityInfoTestTypes.h"
#include "Containers/StringConv.h"
#include "Engine/CurveTable.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "QuorinTestEnvironment.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

namespace
{
	// Sets the attribute's name but no property, so a case can use a name that belongs to no
	// attribute set, such as Stamina.
	FGameplayModifierInfo CostModifier(const TCHAR* AttributeName, float Magnitude)
	{
		FGameplayModifierInfo Modifier;
		Modifier.Attribute.AttributeName = AttributeName;
		Modifier.ModifierMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(Magnitude));
		return Modifier;
	}

	class AbilityInfoTests : public FQuorinTest
	{
	protected:
		void SetUp() override
		{
			// Class default objects live as long as the process and keep what an earlier test
			// wrote, so the duration and the modifier list are both put back here. Without the
			// Reset, the second test would find two cost modifiers.
			Cooldown = GetMutableDefault<UAbilityInfoTestCooldownEffect>();
			Cost = GetMutableDefault<UAbilityInfoTestCostEffect>();
			Cooldown->DurationMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(5.f));
			Cost->Modifiers.Reset();
			Cost->Modifiers.Add(CostModifier(TEXT("Mana"), -10.f));
			Ability = NewObject<UAbilityInfoTestAbility>(GetTransientPackage());
			Material = NewObject<UMaterialInstanceDynamic>(GetTransientPackage());
			Ability->uiMaterial = Material;
		}

		UAbilityInfoTestCooldownEffect* Cooldown = nullptr;
		UAbilityInfoTestCostEffect* Cost = nullptr;
		UAbilityInfoTestAbility* Ability = nullptr;
		UMaterialInstance* Material = nullptr;
	};

	// The default cost type is Mana, not the enum's zero value Health, so a record that is merely
	// zeroed does not pass.
	void ExpectDefaultRecord(const FGameplayAbilityInfo& Info)
	{
		EXPECT_EQ(Info.cooldownDuration, 0.f);
		EXPECT_EQ(Info.cost, 0.f);
		EXPECT_EQ(Info.costType, EAbilityCostType::Mana);
		EXPECT_EQ(Info.uiMat, nullptr);
		EXPECT_EQ(Info.abilityClass.Get(), nullptr);
	}
}

TEST_F(AbilityInfoTests, RecordConstructors)
{
	ExpectDefaultRecord(FGameplayAbilityInfo());

	const FGameplayAbilityInfo Info(2.5f, -3.f, EAbilityCostType::Strength, Material, UAbilityInfoTestAbility::StaticClass());
	EXPECT_EQ(Info.cooldownDuration, 2.5f);
	EXPECT_EQ(Info.cost, -3.f);
	EXPECT_EQ(Info.costType, EAbilityCostType::Strength);
	EXPECT_EQ(Info.uiMat, Material);
	EXPECT_EQ(Info.abilityClass.Get(), UAbilityInfoTestAbility::StaticClass());

	// The reflected defaults (what scripts and content start from) come from the default constructor.
	UScriptStruct* Struct = FGameplayAbilityInfo::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	// Starts from values unlike the defaults, such as cost 1 and type Health, so the check fails
	// if InitializeStruct leaves the memory as it was.
	FGameplayAbilityInfo Initialised(1.f, 1.f, EAbilityCostType::Health, Material, nullptr);
	Struct->InitializeStruct(&Initialised);
	ExpectDefaultRecord(Initialised);
}

TEST_F(AbilityInfoTests, FullRecord)
{
	const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
	EXPECT_EQ(Info.cooldownDuration, 5.f);
	// The magnitude is reported with its sign: a modifier that takes ten mana reads -10, not 10.
	EXPECT_EQ(Info.cost, -10.f);
	EXPECT_EQ(Info.costType, EAbilityCostType::Mana);
	EXPECT_EQ(Info.uiMat, Material);
	EXPECT_EQ(Info.abilityClass.Get(), UAbilityInfoTestAbility::StaticClass());
}

TEST_F(AbilityInfoTests, ClassDefaultObjectDescribesItself)
{
	const FGameplayAbilityInfo Info = GetMutableDefault<UAbilityInfoTestAbility>()->GetAbilityInfo();
	EXPECT_EQ(Info.cooldownDuration, 5.f);
	EXPECT_EQ(Info.cost, -10.f);
	// SetUp gives the material to the instance only, so the class default object has none to
	// report.
	EXPECT_EQ(Info.uiMat, nullptr);
	EXPECT_EQ(Info.abilityClass.Get(), UAbilityInfoTestAbility::StaticClass());
}

TEST_F(AbilityInfoTests, MissingEffectGivesDefaultRecord)
{
	// One missing effect is enough to empty the whole record: material and class are left out too,
	// although this ability has both.
	Ability->CooldownGameplayEffectClass = nullptr;
	ExpectDefaultRecord(Ability->GetAbilityInfo());

	Ability->CooldownGameplayEffectClass = UAbilityInfoTestCooldownEffect::StaticClass();
	Ability->CostGameplayEffectClass = nullptr;
	ExpectDefaultRecord(Ability->GetAbilityInfo());

	// The base class configures neither effect, so a material alone still gives the default
	// record.
	UGameplayAbilityBase* Bare = NewObject<UGameplayAbilityBase>(GetTransientPackage());
	Bare->uiMaterial = Material;
	ExpectDefaultRecord(Bare->GetAbilityInfo());
}

TEST_F(AbilityInfoTests, CostWithoutModifiersIsHealth)
{
	// An effect with no modifiers differs from a missing effect: only the cost falls back, to 0 of
	// Health, while cooldown, material and class are still filled in.
	Cost->Modifiers.Reset();
	const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
	EXPECT_EQ(Info.cost, 0.f);
	EXPECT_EQ(Info.costType, EAbilityCostType::Health);
	EXPECT_EQ(Info.cooldownDuration, 5.f);
	EXPECT_EQ(Info.uiMat, Material);
	EXPECT_EQ(Info.abilityClass.Get(), UAbilityInfoTestAbility::StaticClass());
	// Unlike a default-constructed record.
	EXPECT_EQ(FGameplayAbilityInfo().costType, EAbilityCostType::Mana);
}

TEST_F(AbilityInfoTests, CostTypeFromAttributeName)
{
	struct FCase
	{
		const TCHAR* Name;
		EAbilityCostType Expected;
	};
	// The whole name is compared without regard to case. "mAnA" matches, but "Mana " with its
	// trailing space does not, and any name without a match, the empty one included, falls back to
	// Health.
	const FCase Cases[] = {
		{TEXT("Health"), EAbilityCostType::Health},
		{TEXT("Mana"), EAbilityCostType::Mana},
		{TEXT("mAnA"), EAbilityCostType::Mana},
		{TEXT("Strength"), EAbilityCostType::Strength},
		{TEXT("STRENGTH"), EAbilityCostType::Strength},
		{TEXT("Stamina"), EAbilityCostType::Health},
		{TEXT("Mana "), EAbilityCostType::Health},
		{TEXT(""), EAbilityCostType::Health},
	};
	for (const FCase& Case : Cases)
	{
		Cost->Modifiers.Reset();
		Cost->Modifiers.Add(CostModifier(Case.Name, 4.f));
		const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
		EXPECT_EQ(Info.costType, Case.Expected) << StringConv::FStringToUTF8(Case.Name);
		EXPECT_EQ(Info.cost, 4.f);
	}
}

TEST_F(AbilityInfoTests, OnlyFirstModifierCounts)
{
	// Appended after the Mana modifier from SetUp, so it sits at index 1; neither its 99 nor its
	// Strength may reach the record.
	Cost->Modifiers.Add(CostModifier(TEXT("Strength"), 99.f));
	const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
	EXPECT_EQ(Info.cost, -10.f);
	EXPECT_EQ(Info.costType, EAbilityCostType::Mana);
}

TEST_F(AbilityInfoTests, CurveMagnitudesAtLevelOne)
{
	UCurveTable* Table = NewObject<UCurveTable>(GetTransientPackage());
	FRichCurve& Curve = Table->AddRichCurve(TEXT("Cooldown"));
	// The magnitude is the scaling value times the curve at level 1: 2 * 3 = 6. Reading the curve
	// at level 5 would give 22, and ignoring it would give 2.
	Curve.AddKey(1.f, 3.f);
	Curve.AddKey(5.f, 11.f);
	FScalableFloat Scaled;
	Scaled.SetScalingValue(2.f, TEXT("Cooldown"), Table);
	Cooldown->DurationMagnitude = FGameplayEffectModifierMagnitude(Scaled);
	Cost->Modifiers[0].ModifierMagnitude = FGameplayEffectModifierMagnitude(Scaled);

	const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
	EXPECT_FLOAT_EQ(Info.cooldownDuration, 6.f);
	EXPECT_FLOAT_EQ(Info.cost, 6.f);
}

TEST_F(AbilityInfoTests, NonStaticMagnitudesGiveZero)
{
	// Magnitudes set by the caller or based on an attribute have no value until a spec exists, so
	// both numbers read 0. The cost type still comes from the modifier's attribute name.
	Cooldown->DurationMagnitude = FGameplayEffectModifierMagnitude(FSetByCallerFloat());
	Cost->Modifiers[0].ModifierMagnitude = FGameplayEffectModifierMagnitude(FAttributeBasedFloat());
	const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
	EXPECT_EQ(Info.cooldownDuration, 0.f);
	EXPECT_EQ(Info.cost, 0.f);
	EXPECT_EQ(Info.costType, EAbilityCostType::Mana);
}

TEST_F(AbilityInfoTests, ReflectedNames)
{
	UScriptStruct* Struct = FGameplayAbilityInfo::StaticStruct();
	const TCHAR* const Fields[] = {TEXT("cooldownDuration"), TEXT("cost"), TEXT("costType"), TEXT("uiMat"), TEXT("abilityClass")};
	int32 Index = 0;
	for (TFieldIterator<FProperty> It(Struct); It; ++It, ++Index)
	{
		// Stops before Fields is read past its end if the structure gains a field; the count after
		// the loop catches a lost one.
		ASSERT_LT(Index, 5);
		EXPECT_EQ(It->GetName(), FString(Fields[Index]));
		EXPECT_TRUE(It->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
		EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
	}
	EXPECT_EQ(Index, 5);
	EXPECT_NE(Struct->FindPropertyByName(TEXT("uiMat")), nullptr);
	EXPECT_NE(CastField<FEnumProperty>(Struct->FindPropertyByName(TEXT("costType"))), nullptr);

	UEnum* CostTypes = StaticEnum<EAbilityCostType>();
	ASSERT_NE(CostTypes, nullptr);
	// The numeric values are pinned as well as the names, so reordering the enumerators fails
	// here.
	EXPECT_EQ(CostTypes->GetValueByNameString(TEXT("Health")), 0);
	EXPECT_EQ(CostTypes->GetValueByNameString(TEXT("Mana")), 1);
	EXPECT_EQ(CostTypes->GetValueByNameString(TEXT("Strength")), 2);

	UClass* AbilityClass = UGameplayAbilityBase::StaticClass();
	EXPECT_EQ(AbilityClass->GetSuperClass(), UGameplayAbility::StaticClass());
	const FProperty* Material = AbilityClass->FindPropertyByName(TEXT("uiMaterial"));
	ASSERT_NE(Material, nullptr);
	EXPECT_TRUE(Material->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));

	UFunction* GetInfo = AbilityClass->FindFunctionByName(TEXT("GetAbilityInfo"));
	ASSERT_NE(GetInfo, nullptr);
	EXPECT_TRUE(GetInfo->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Native));
	EXPECT_FALSE(GetInfo->HasAnyFunctionFlags(FUNC_BlueprintPure | FUNC_Const));
}

TEST_F(AbilityInfoTests, GetAbilityInfoThroughProcessEvent)
{
	UFunction* GetInfo = Ability->FindFunction(TEXT("GetAbilityInfo"));
	ASSERT_NE(GetInfo, nullptr);
	TArray<uint8> Params;
	// ProcessEvent works on a raw parameter block, which must be zeroed and initialised before the
	// call and destroyed after it. Info refers into that block, so its checks have to come before
	// DestroyStruct.
	Params.SetNumZeroed(GetInfo->ParmsSize);
	GetInfo->InitializeStruct(Params.GetData());
	Ability->ProcessEvent(GetInfo, Params.GetData());
	const FProperty* Return = GetInfo->GetReturnProperty();
	ASSERT_NE(Return, nullptr);
	const FGameplayAbilityInfo& Info = *Return->ContainerPtrToValuePtr<FGameplayAbilityInfo>(Params.GetData());
	EXPECT_EQ(Info.cost, -10.f);
	EXPECT_EQ(Info.uiMat, Material);
	GetInfo->DestroyStruct(Params.GetData());
}
