#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogActorComponent, Log, All);

AActor* UActorComponent::GetOwner() const
{
	return GetTypedOuter<AActor>();
}

UWorld* UActorComponent::GetWorld() const
{
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
}

void UActorComponent::DispatchEndPlay(EEndPlayReason::Type Reason)
{
	if (bHasBegunPlay) { EndPlay(Reason); }
	bHasBegunPlay = false;
}

void UActorComponent::RegisterComponent()
{
	AActor* Owner = GetOwner();
	if (!Owner)
	{
		UE_LOG(LogActorComponent, Warning, TEXT("RegisterComponent: %s has no owning actor."), *GetName());
		return;
	}
	Owner->AddOwnedComponent(this);
	OnRegister();
	if (Owner->IsActorInitialized() && bWantsInitializeComponent && !bHasBeenInitialized) { InitializeComponent(); }
	if (Owner->HasActorBegunPlay() && !bHasBegunPlay) { BeginPlay(); }
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	DispatchEndPlay(EEndPlayReason::Destroyed);
	if (bHasBeenInitialized) { UninitializeComponent(); }
	if (AActor* Owner = GetOwner()) { Owner->RemoveOwnedComponent(this); }
	bRegistered = false;
	MarkPendingKill();
}
