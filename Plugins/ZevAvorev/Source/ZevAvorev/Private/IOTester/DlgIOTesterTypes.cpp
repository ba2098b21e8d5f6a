/*
 * Gives the test structures their starting values, equality and hash, and defines the text
 * callables. The constructors run SetToDefaults, which can also reset a used instance. Equality
 * goes through reflection while the hash picks members by hand, so the two must be kept in step.
 */
#include "IOTester/DlgIOTesterTypes.h"

#include "Engine/Texture2D.h"
#include "Templates/TypeHash.h"
#include "UObject/Class.h"

// The members have no initialisers of their own, so a member added to the structure needs a line
// here or it may start with an indeterminate value. Options is left as it is.
void FDlgTestStructPrimitives::SetToDefaults()
{
	Integer32 = 42;
	Integer64 = 223372036854775807LL;
	bBoolean = true;
	Enum = EDlgTestEnum::Second;
	Float = -23.549f;
	Name = NAME_None;
	String.Empty();
	EmptyString.Empty();
	Text = FText::GetEmpty();
	Color = FColor(0, 0, 0, 0);
	LinearColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	DateTime = FDateTime(0);
	IntPoint = FIntPoint(0, 0);
	Vector3 = FVector(0.f, 0.f, 0.f);
	Vector2 = FVector2D(0.f, 0.f);
	Vector4 = FVector4(0.f, 0.f, 0.f, 0.f);
	Rotator = FRotator(0.f, 0.f, 0.f);
	// The matrix starts with all sixteen cells zero, not as the identity, unlike Transform below.
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column) { Matrix.M[Row][Column] = 0.f; }
	}
	Transform = FTransform::Identity;
	GUID = FGuid();
	Class = nullptr;
	EmptyObjectInitialized = nullptr;
	EmptyObjectInitializedReference = nullptr;
	ConstTexture2D = nullptr;
	Texture2DReference = nullptr;
	ObjectPrimitivesBase = nullptr;
	ObjectDefaultToInstanced = nullptr;
	ObjectPrimitivesChildA = nullptr;
	ObjectSwitch = nullptr;
	ObjectPrimitivesPolymorphismChildA = nullptr;
	ObjectPrimitivesPolymorphismChildB = nullptr;
	ObjectPrimitivesGrandChildA = nullptr;
	ObjectPrimitivesPolymorphismBaseGrandChildA = nullptr;
	ObjectPrimitivesPolymorphismChildGrandChildA = nullptr;
}

bool FDlgTestStructPrimitives::operator==(const FDlgTestStructPrimitives& Other) const
{
	return StaticStruct()->CompareScriptStruct(this, &Other, 0);
}

// Only some members feed the hash. Two values that differ just in Float, for example, get the same
// hash and are told apart by operator==. A member may be left out here, but one that equality
// ignores must not be added.
uint32 GetTypeHash(const FDlgTestStructPrimitives& Struct)
{
	uint32 Hash = GetTypeHash(Struct.Integer32);
	Hash = HashCombine(Hash, GetTypeHash(Struct.Integer64));
	Hash = HashCombine(Hash, GetTypeHash(Struct.String));
	Hash = HashCombine(Hash, GetTypeHash(Struct.Name));
	Hash = HashCombine(Hash, GetTypeHash(Struct.bBoolean));
	Hash = HashCombine(Hash, GetTypeHash(Struct.Enum));
	Hash = HashCombine(Hash, GetTypeHash(Struct.Color));
	Hash = HashCombine(Hash, GetTypeHash(Struct.DateTime));
	Hash = HashCombine(Hash, GetTypeHash(Struct.IntPoint));
	Hash = HashCombine(Hash, GetTypeHash(Struct.GUID));
	Hash = HashCombine(Hash, GetTypeHash(Struct.Texture2DReference));
	return Hash;
}

// Drops the object pointers without destroying the objects they point to.
void FDlgTestStructComplex::SetToDefaults()
{
	StructArrayPrimitives.Empty();
	ArrayOfObjects.Empty();
	ArrayOfObjectsAsReference.Empty();
}

// These callables are built during static initialisation, so static initialisers in other source
// files must not rely on them.
const std::function<FString(const int32&)> FDlgTestHelper::Int32ToString = [](const int32& Value)
{
	FString Result;
	Result.AppendInt(Value);
	return Result;
};
const std::function<FString(const int64&)> FDlgTestHelper::Int64ToString = [](const int64& Value) { return FString::Printf(TEXT("%lld"), (long long)Value); };
const std::function<FString(const FName&)> FDlgTestHelper::NameToString = [](const FName& Value) { return Value.ToString(); };
const std::function<FString(const FString&)> FDlgTestHelper::StringToString = [](const FString& Value) { return Value; };
// Whole numbers keep one decimal: 2 becomes "2.0".
const std::function<FString(const float&)> FDlgTestHelper::FloatToString = [](const float& Value) { return FString::SanitizeFloat(Value); };
// Rounds to three decimals: (1, 2.5, 0) becomes "X=1.000 Y=2.500 Z=0.000".
const std::function<FString(const FVector&)> FDlgTestHelper::VectorToString = [](const FVector& Value) { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Value.X, Value.Y, Value.Z); };
const std::function<FString(const FColor&)> FDlgTestHelper::ColorToString = [](const FColor& Value) { return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), Value.R, Value.G, Value.B, Value.A); };
