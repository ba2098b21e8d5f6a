#pragma once

// UEngine: the engine object that owns the world contexts (one per running world).

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Engine/EngineTypes.h"
#include "EngineGlobals.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "Engine.generated.h"

class UGameInstance;
class UWorld;
class FReferenceCollector;

enum class EGetWorldErrorMode
{
	ReturnNull,
	LogAndReturnNull,
	Assert,
};

// One running world and what kind it is.
struct ENGINE_API FWorldContext
{
	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;
	FName ContextHandle;
	int32 PIEInstance = INDEX_NONE;
	UGameInstance* OwningGameInstance = nullptr;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }

private:
	friend class UEngine;
	UWorld* ThisCurrentWorld = nullptr;
};

// The engine's world contexts; entries keep their address while they exist.
class ENGINE_API FWorldContextList
{
public:
	class FIterator
	{
	public:
		explicit FIterator(FWorldContext* const* InPtr) : Ptr(InPtr) {}
		FWorldContext& operator*() const { return **Ptr; }
		FWorldContext* operator->() const { return *Ptr; }
		FIterator& operator++() { ++Ptr; return *this; }
		bool operator!=(const FIterator& Other) const { return Ptr != Other.Ptr; }
		bool operator==(const FIterator& Other) const { return Ptr == Other.Ptr; }

	private:
		FWorldContext* const* Ptr;
	};

	int32 Num() const { return Contexts.Num(); }
	FWorldContext& operator[](int32 Index) const { return *Contexts[Index]; }
	FIterator begin() const { return FIterator(Contexts.GetData()); }
	FIterator end() const { return FIterator(Contexts.GetData() + Contexts.Num()); }

private:
	friend class UEngine;
	TArray<FWorldContext*> Contexts;
};

UCLASS(Abstract, Transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine() = default;
	~UEngine() override;

	const FWorldContextList& GetWorldContexts() const { return WorldList; }
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	void DestroyWorldContext(UWorld* InWorld);
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	// The world of an object's outer chain (or GetWorld); errors are reported as ErrorMode asks.
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
	// The first game world of the contexts, if any.
	UWorld* GetCurrentPlayWorld() const;

	virtual void Init() {}

	// On-screen debug messages (see FOnScreenMessages): key -1 always adds a line, another key replaces
	// that key's message.
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D::UnitVector);
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D::UnitVector)
	{
		AddOnScreenDebugMessage(uint64(int64(Key)), TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
	}
	void RemoveOnScreenDebugMessage(uint64 Key);
	void ClearOnScreenDebugMessages();

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	FWorldContextList WorldList;
	int32 NextContextNumber = 0;
};
