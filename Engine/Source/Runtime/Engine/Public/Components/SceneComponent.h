#pragma once

// USceneComponent: a component with a place in its actor's attachment tree.

#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "SceneComponent.generated.h"

UCLASS()
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Attaches to Parent before the component is registered (constructor use).
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

private:
	UPROPERTY()
	USceneComponent* AttachParent = nullptr;

	UPROPERTY()
	TArray<USceneComponent*> AttachChildren;
};
