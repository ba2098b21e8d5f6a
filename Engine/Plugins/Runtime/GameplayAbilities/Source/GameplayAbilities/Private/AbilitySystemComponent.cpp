/*
 * Lets an actor hold attribute sets, gameplay tags, running effects and granted abilities. The
 * ApplyGameplayEffect functions all end in ApplySpecInternal, which copies the spec, captures the
 * target and then either executes the copy at once or stores it in ActiveEffects with timers. An
 * execution runs through ExecuteGameplayEffect and ApplyModifier into SetNumericAttributeBase, so
 * it changes base values, and removing the effect does not undo them. Timers and callers name
 * effects and abilities by handle, because both arrays can move their elements.
 * InitAbilityActorInfo must have supplied an owner before TryActivateAbility can succeed.
 */
#include "AbilitySystemComponent.h"

#include "Abilities/GameplayAbility.h"
#include "AttributeSet.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameplayEffectExecutionCalculation.h"
#include "Math/MathUtility.h"
#include "UObject/UObjectGlobals.h"

UAbilitySystemComponent::UAbilitySystemComponent()
{
	// The engine calls InitializeComponent only on components that set this flag; without it the
	// owner's attribute sets would not be collected there.
	bWantsInitializeComponent = true;
}

void UAbilitySystemComponent::InitializeComponent()
{
	Super::InitializeComponent();
	AActor* Owner = GetOwner();
	if (Owner)
	{
		TArray<UObject*> Subobjects;
		// The false argument limits the search to direct subobjects of the owner, and the flag
		// leaves out class default objects.
		GetObjectsWithOuter(Owner, Subobjects, false, RF_ClassDefaultObject);
		for (UObject* Object : Subobjects)
		{
			if (UAttributeSet* Set = Cast<UAttributeSet>(Object)) { AddAttributeSetSubobject(Set); }
		}
	}
	// The owner stands in as its own avatar until InitAbilityActorInfo is called again with
	// another pair.
	InitAbilityActorInfo(Owner, Owner);
}

void UAbilitySystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The timer handles live inside ActiveEffects, so the timers are cleared before the array is
	// emptied; afterwards they could no longer be reached.
	UWorld* World = GetWorld();
	for (FActiveEffect& Effect : ActiveEffects)
	{
		if (World)
		{
			World->GetTimerManager().ClearTimer(Effect.PeriodTimer);
			World->GetTimerManager().ClearTimer(Effect.DurationTimer);
		}
	}
	ActiveEffects.Reset();
	Super::EndPlay(EndPlayReason);
}

// Effect specs sit behind shared pointers, which the garbage collector does not follow by itself,
// so the definitions they point to are reported here by hand.
void UAbilitySystemComponent::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UAbilitySystemComponent* This = static_cast<UAbilitySystemComponent*>(InThis);
	for (FActiveEffect& Effect : This->ActiveEffects)
	{
		if (Effect.Spec.IsValid())
		{
			// The collector takes a mutable reference and may null it, so Def passes through a
			// non-const local and is written back. OnPeriodicExecution later sees the null and
			// removes the effect.
			UGameplayEffect* Def = const_cast<UGameplayEffect*>(Effect.Spec->Def);
			Collector.AddReferencedObject(Def, This);
			Effect.Spec->Def = Def;
		}
	}
	for (FGameplayAbilitySpec& Spec : This->ActivatableAbilities.Items) { Collector.AddReferencedObject(Spec.Ability, This); }
	Super::AddReferencedObjects(InThis, Collector);
}

void UAbilitySystemComponent::InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor)
{
	// The info object is created once and refilled on later calls, so a pointer to it taken
	// earlier stays valid and shows the new actors.
	if (!AbilityActorInfo.IsValid()) { AbilityActorInfo = MakeShared<FGameplayAbilityActorInfo>(); }
	AbilityActorInfo->InitFromActor(InOwnerActor, InAvatarActor, this);
}

void UAbilitySystemComponent::ClearActorInfo()
{
	if (AbilityActorInfo.IsValid()) { AbilityActorInfo->ClearActorInfo(); }
}

// Attributes

void UAbilitySystemComponent::AddAttributeSetSubobject(UAttributeSet* Subobject)
{
	// Null and repeated sets are ignored. The order of adding matters, because the lookups below
	// return the first match.
	if (Subobject && !SpawnedAttributes.Contains(Subobject)) { SpawnedAttributes.Add(Subobject); }
}

const UAttributeSet* UAbilitySystemComponent::GetAttributeSubobject(const TSubclassOf<UAttributeSet> AttributeClass) const
{
	for (UAttributeSet* Set : SpawnedAttributes)
	{
		if (Set && AttributeClass.Get() && Set->IsA(AttributeClass.Get())) { return Set; }
	}
	return nullptr;
}

// The attribute names the class that declares it, and IsA also accepts subclasses of that class.
// When two registered sets derive from it, the one added first serves both reads and writes.
UAttributeSet* UAbilitySystemComponent::GetAttributeSetForAttribute(const FGameplayAttribute& Attribute) const
{
	UClass* SetClass = Attribute.GetAttributeSetClass();
	if (!Attribute.IsValid() || !SetClass) { return nullptr; }
	for (UAttributeSet* Set : SpawnedAttributes)
	{
		if (Set && Set->IsA(SetClass)) { return Set; }
	}
	return nullptr;
}

// Returns the current value, or 0 when no set holds the attribute. Code that must tell this from a
// real 0 checks HasAttributeSetForAttribute first, as FGameplayEffectSpec does when it captures.
float UAbilitySystemComponent::GetNumericAttribute(const FGameplayAttribute& Attribute) const
{
	UAttributeSet* Set = GetAttributeSetForAttribute(Attribute);
	if (!Set)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s has no attribute set holding %s"), *GetName(), *Attribute.GetName());
		return 0.f;
	}
	return Attribute.GetNumericValue(Set);
}

float UAbilitySystemComponent::GetNumericAttributeBase(const FGameplayAttribute& Attribute) const
{
	// GetGameplayAttributeData accepts a null set, so this one null check covers both an invalid
	// attribute and a missing set.
	const FGameplayAttributeData* Data = Attribute.GetGameplayAttributeData(GetAttributeSetForAttribute(Attribute));
	if (!Data)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s has no attribute set holding %s"), *GetName(), *Attribute.GetName());
		return 0.f;
	}
	return Data->GetBaseValue();
}

void UAbilitySystemComponent::SetNumericAttributeBase(const FGameplayAttribute& Attribute, float NewBaseValue)
{
	UAttributeSet* Set = GetAttributeSetForAttribute(Attribute);
	FGameplayAttributeData* Data = Attribute.GetGameplayAttributeData(Set);
	if (!Data)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s has no attribute set holding %s"), *GetName(), *Attribute.GetName());
		return;
	}
	Data->SetBaseValue(NewBaseValue);
	// No aggregated modifiers: the current value is the base value.
	float NewCurrent = NewBaseValue;
	// NewCurrent goes by reference through the set's PreAttributeChange, which may adjust it. Only
	// the current value is affected: if the hook lowers 120 to 100, the base stays 120 and the
	// current value becomes 100.
	Attribute.SetNumericValueChecked(NewCurrent, Set);
}

// Tags

void UAbilitySystemComponent::AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	// OnTagUpdated runs only when the container reports a change, and the sign of Count decides
	// whether the tag is announced as present.
	if (GameplayTagCountContainer.UpdateTagCount(GameplayTag, Count)) { OnTagUpdated(GameplayTag, Count > 0); }
}

void UAbilitySystemComponent::AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	for (const FGameplayTag& Tag : GameplayTags) { AddLooseGameplayTag(Tag, Count); }
}

void UAbilitySystemComponent::RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	// Removal is an addition of the negated count: a Count of 2 updates by -2 and announces the
	// tag as absent.
	if (GameplayTagCountContainer.UpdateTagCount(GameplayTag, -Count)) { OnTagUpdated(GameplayTag, -Count > 0); }
}

void UAbilitySystemComponent::RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	for (const FGameplayTag& Tag : GameplayTags) { RemoveLooseGameplayTag(Tag, Count); }
}

void UAbilitySystemComponent::SetTagMapCount(const FGameplayTag& Tag, int32 NewCount)
{
	GameplayTagCountContainer.SetTagCount(Tag, NewCount);
}

void UAbilitySystemComponent::GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const
{
	// The caller's container is replaced, not extended; tags it held before the call are lost.
	TagContainer.Reset();
	TagContainer.AppendTags(GameplayTagCountContainer.GetExplicitGameplayTags());
}

FOnGameplayEffectTagCountChanged& UAbilitySystemComponent::RegisterGameplayTagEvent(FGameplayTag Tag, EGameplayTagEventType::Type EventType)
{
	return GameplayTagCountContainer.RegisterGameplayTagEvent(Tag, EventType);
}

// Effects

FGameplayEffectContextHandle UAbilitySystemComponent::MakeEffectContext() const
{
	FGameplayEffectContextHandle Context(new FGameplayEffectContext());
	Context.AddInstigator(GetOwnerActor(), GetAvatarActor());
	// AddInstigator looks the component up through the owner actor, which may yield another
	// component or none. Setting it afterwards makes this component the source in either case, so
	// this must come second.
	Context.Get()->SetInstigatorAbilitySystemComponent(const_cast<UAbilitySystemComponent*>(this));
	return Context;
}

FGameplayEffectSpecHandle UAbilitySystemComponent::MakeOutgoingSpec(TSubclassOf<UGameplayEffect> GameplayEffectClass, float Level, FGameplayEffectContextHandle Context) const
{
	// The class default object serves as the definition, so specs of one class share it and must
	// not change it.
	const UGameplayEffect* Effect = GameplayEffectClass.GetDefaultObject();
	if (!Effect)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("MakeOutgoingSpec: no gameplay effect class"));
		return FGameplayEffectSpecHandle();
	}
	if (!Context.IsValid()) { Context = MakeEffectContext(); }
	return FGameplayEffectSpecHandle(new FGameplayEffectSpec(Effect, Context, Level));
}

FActiveGameplayEffectHandle UAbilitySystemComponent::ApplyGameplayEffectSpecToTarget(const FGameplayEffectSpec& Spec, UAbilitySystemComponent* Target)
{
	if (!Target)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("ApplyGameplayEffectSpecToTarget: no target"));
		return FActiveGameplayEffectHandle();
	}
	// The target does the work and keeps the active effect, so the returned handle must be removed
	// on the target, not on this component.
	return Target->ApplySpecInternal(Spec);
}

FActiveGameplayEffectHandle UAbilitySystemComponent::ApplyGameplayEffectSpecToSelf(const FGameplayEffectSpec& Spec)
{
	return ApplySpecInternal(Spec);
}

FActiveGameplayEffectHandle UAbilitySystemComponent::ApplyGameplayEffectToSelf(const UGameplayEffect* GameplayEffect, float Level, const FGameplayEffectContextHandle& EffectContext)
{
	if (!GameplayEffect)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("ApplyGameplayEffectToSelf: no gameplay effect"));
		return FActiveGameplayEffectHandle();
	}
	// A spec whose context names no source is refused by ApplySpecInternal, so a missing context
	// is replaced by one that names this component.
	const FGameplayEffectSpec Spec(GameplayEffect, EffectContext.IsValid() ? EffectContext : MakeEffectContext(), Level);
	return ApplyGameplayEffectSpecToSelf(Spec);
}

FActiveGameplayEffectHandle UAbilitySystemComponent::ApplyGameplayEffectToTarget(UGameplayEffect* GameplayEffect, UAbilitySystemComponent* Target, float Level, FGameplayEffectContextHandle Context)
{
	if (!GameplayEffect || !Target)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("ApplyGameplayEffectToTarget: no gameplay effect or no target"));
		return FActiveGameplayEffectHandle();
	}
	const FGameplayEffectSpec Spec(GameplayEffect, Context.IsValid() ? Context : MakeEffectContext(), Level);
	return ApplyGameplayEffectSpecToTarget(Spec, Target);
}

// Runs on the target. Returns an empty handle on refusal, the Executed handle for an instant
// effect, and otherwise a new handle that RemoveActiveGameplayEffect accepts.
FActiveGameplayEffectHandle UAbilitySystemComponent::ApplySpecInternal(const FGameplayEffectSpec& InSpec)
{
	// The source is whoever the spec's context names; a spec without one is refused.
	const UAbilitySystemComponent* Source = InSpec.GetContext().GetInstigatorAbilitySystemComponent();
	if (!InSpec.Def)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s: refused a gameplay effect spec without an effect"), *GetName());
		return FActiveGameplayEffectHandle();
	}
	if (!Source)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s: refused spec of %s, which has no source"), *GetName(), *InSpec.Def->GetName());
		return FActiveGameplayEffectHandle();
	}

	// Working on a copy keeps the target's tags and snapshots out of the caller's spec, which can
	// therefore be applied to several targets in turn. The shared pointer lets an execution
	// outlive the effect's entry in ActiveEffects.
	TSharedPtr<FGameplayEffectSpec> Spec = MakeShared<FGameplayEffectSpec>(InSpec);
	Spec->CaptureTargetData(this);

	if (Spec->Def->DurationPolicy == EGameplayEffectDurationType::Instant)
	{
		// An instant effect leaves no entry in ActiveEffects, so there is nothing to remove later.
		ExecuteGameplayEffect(*Spec);
		return FActiveGameplayEffectHandle::Executed();
	}

	const float Duration = Spec->GetDuration();
	// An infinite effect reports -1 and must pass this test, which is why the policy is checked as
	// well. A duration whose magnitude cannot be calculated arrives as 0 and is refused.
	if (Spec->Def->DurationPolicy == EGameplayEffectDurationType::HasDuration && Duration <= 0.f)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s: refused %s, whose duration is not positive"), *GetName(), *Spec->Def->GetName());
		return FActiveGameplayEffectHandle();
	}

	// The timers capture this handle by value and look the effect up again when they fire. A
	// captured pointer would dangle once the array grows or an earlier effect is removed.
	const FActiveGameplayEffectHandle Handle = FActiveGameplayEffectHandle::GenerateNewHandle();
	FActiveEffect& Active = ActiveEffects.AddDefaulted_GetRef();
	Active.Handle = Handle;
	Active.Spec = Spec;

	UWorld* World = GetWorld();
	const float Period = Spec->GetPeriod();
	if (!World)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s: no world, so %s will not tick or end by itself"), *GetName(), *Spec->Def->GetName());
	}
	else
	{
		FTimerManager& Timers = World->GetTimerManager();
		if (Period > 0.f)
		{
			// The looping timer first fires after one full period. The weak lambda does not run
			// once this component has been destroyed.
			Timers.SetTimer(Active.PeriodTimer, FTimerDelegate::CreateWeakLambda(this, [this, Handle] { OnPeriodicExecution(Handle); }), Period, true);
		}
		if (Duration > 0.f)
		{
			// Take a period of 1 and a duration of 3, where both timers expire at 3. If the period
			// timer fired first, about 1 second remains on it and nothing more is executed. If the
			// duration timer came first, the remaining time is about 0 and the last execution
			// happens here, before the removal clears the period timer.
			Timers.SetTimer(Active.DurationTimer, FTimerDelegate::CreateWeakLambda(this, [this, Handle, Period] {
				// A period that ends together with the duration still executes.
				FActiveEffect* Effect = FindActiveEffect(Handle);
				UWorld* TimerWorld = GetWorld();
				if (Effect && TimerWorld && Period > 0.f && TimerWorld->GetTimerManager().GetTimerRemaining(Effect->PeriodTimer) <= KINDA_SMALL_NUMBER)
				{
					OnPeriodicExecution(Handle);
				}
				RemoveActiveGameplayEffect(Handle);
			}), Duration, false);
		}
	}
	// Executions may apply other effects, so the reference above is not used past this point.
	if (Period > 0.f && Spec->Def->bExecutePeriodicEffectOnApplication) { ExecuteGameplayEffect(*Spec); }
	// With a period of 1 and a duration of 3, execution on application adds one at time 0 to those
	// at 1, 2 and 3.
	return Handle;
}

void UAbilitySystemComponent::OnPeriodicExecution(FActiveGameplayEffectHandle Handle)
{
	FActiveEffect* Effect = FindActiveEffect(Handle);
	if (!Effect) { return; }
	// This copy of the shared pointer keeps the spec alive if the execution removes this very
	// effect.
	const TSharedPtr<FGameplayEffectSpec> Spec = Effect->Spec;
	if (!Spec.IsValid() || !Spec->Def)
	{
		// Its effect was destroyed.
		RemoveActiveGameplayEffect(Handle);
		return;
	}
	ExecuteGameplayEffect(*Spec);
}

UAbilitySystemComponent::FActiveEffect* UAbilitySystemComponent::FindActiveEffect(FActiveGameplayEffectHandle Handle)
{
	for (FActiveEffect& Effect : ActiveEffects)
	{
		if (Effect.Handle == Handle) { return &Effect; }
	}
	return nullptr;
}

// Stops both timers and drops the entry; changes already made to attributes stay. Returns false
// for an unknown handle, so a second removal is harmless.
bool UAbilitySystemComponent::RemoveActiveGameplayEffect(FActiveGameplayEffectHandle Handle)
{
	for (int32 Index = 0; Index < ActiveEffects.Num(); ++Index)
	{
		if (ActiveEffects[Index].Handle != Handle) { continue; }
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().ClearTimer(ActiveEffects[Index].PeriodTimer);
			World->GetTimerManager().ClearTimer(ActiveEffects[Index].DurationTimer);
		}
		// The timer handles are part of the entry, so they had to be cleared first. RemoveAt
		// shifts later elements, and the immediate return means the stale index is not used again.
		ActiveEffects.RemoveAt(Index);
		return true;
	}
	return false;
}

// Collects the output of the calculations first, then the plain modifiers, and applies them only
// when all are evaluated. The magnitudes of plain modifiers therefore do not see changes made by
// other modifiers of the same execution.
void UAbilitySystemComponent::ExecuteGameplayEffect(FGameplayEffectSpec& Spec)
{
	TArray<FGameplayModifierEvaluatedData> Modifiers;
	for (const FGameplayEffectExecutionDefinition& Execution : Spec.Def->Executions)
	{
		const UGameplayEffectExecutionCalculation* Calculation = Execution.CalculationClass.GetDefaultObject();
		if (!Calculation)
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("%s has an execution without a calculation class; skipped"), *Spec.Def->GetName());
			continue;
		}
		const FGameplayEffectCustomExecutionParameters Parameters(Spec, this);
		FGameplayEffectCustomExecutionOutput Output;
		Calculation->Execute(Parameters, Output);
		Modifiers.Append(Output.GetOutputModifiersRef());
	}
	for (const FGameplayModifierInfo& Modifier : Spec.Def->Modifiers)
	{
		if (!Modifier.Attribute.IsValid())
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("%s has a modifier of a missing attribute '%s'; skipped"), *Spec.Def->GetName(), *Modifier.Attribute.GetName());
			continue;
		}
		float Magnitude = 0.f;
		// A magnitude that cannot be calculated drops its own modifier only; the others still
		// apply.
		if (!Modifier.ModifierMagnitude.AttemptCalculateMagnitude(Spec, Magnitude)) { continue; }
		Modifiers.Add(FGameplayModifierEvaluatedData(Modifier.Attribute, Modifier.ModifierOp, Magnitude));
	}
	// Modifiers apply in order, each on the base left by the one before: from 100, adding -10 and
	// then multiplying by 0.5 gives 45, while the reverse order gives 40.
	for (FGameplayModifierEvaluatedData& Data : Modifiers) { ApplyModifier(Spec, Data); }
}

void UAbilitySystemComponent::ApplyModifier(const FGameplayEffectSpec& Spec, FGameplayModifierEvaluatedData& Data)
{
	UAttributeSet* Set = GetAttributeSetForAttribute(Data.Attribute);
	if (!Set)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s: %s modifies attribute '%s', which no set of it holds; skipped"), *GetName(), *Spec.Def->GetName(), *Data.Attribute.GetName());
		return;
	}
	FGameplayEffectModCallbackData Callback(Spec, Data, *this);
	// The set can veto the modifier by returning false; then nothing is written and the Post hook
	// does not run.
	if (!Set->PreGameplayEffectExecute(Callback)) { return; }
	// The base is read after the Pre hook, so a change the hook made to the attribute is counted.
	const float NewBase = ApplyGameplayModOp(Data.ModifierOp, GetNumericAttributeBase(Data.Attribute), Data.Magnitude);
	SetNumericAttributeBase(Data.Attribute, NewBase);
	Set->PostGameplayEffectExecute(Callback);
}

// Abilities

FGameplayAbilitySpecHandle UAbilitySystemComponent::GiveAbility(const FGameplayAbilitySpec& Spec)
{
	// The owner from the actor info takes precedence; the component's own actor is used when none
	// is set.
	AActor* Owner = GetOwnerActor() ? GetOwnerActor() : GetOwner();
	if (!Owner || !Owner->HasAuthority())
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("GiveAbility on %s refused: only the authority grants abilities"), *GetName());
		return FGameplayAbilitySpecHandle();
	}
	if (!Spec.Ability)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("GiveAbility on %s refused: the spec has no ability"), *GetName());
		return FGameplayAbilitySpecHandle();
	}
	// The array keeps its own copy with a fresh handle and a zero count, whatever the passed spec
	// held. Granting the same ability twice gives two entries with separate handles.
	FGameplayAbilitySpec& Added = ActivatableAbilities.Items.Add_GetRef(Spec);
	Added.Handle.GenerateNewHandle();
	Added.ActiveCount = 0;
	return Added.Handle;
}

void UAbilitySystemComponent::ClearAbility(const FGameplayAbilitySpecHandle& Handle)
{
	ActivatableAbilities.Items.RemoveAll([&Handle](const FGameplayAbilitySpec& Spec) { return Spec.Handle == Handle; });
}

// The pointer leads into the Items array and is good only until an ability is granted or cleared;
// keep the handle instead.
FGameplayAbilitySpec* UAbilitySystemComponent::FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle)
{
	for (FGameplayAbilitySpec& Spec : ActivatableAbilities.Items)
	{
		if (Spec.Handle == Handle) { return &Spec; }
	}
	return nullptr;
}

bool UAbilitySystemComponent::TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool bAllowRemoteActivation)
{
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityToActivate);
	if (!Spec || !Spec->Ability)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("TryActivateAbility on %s: no ability granted under that handle"), *GetName());
		return false;
	}
	const FGameplayAbilityActorInfo* ActorInfo = AbilityActorInfo.Get();
	if (!ActorInfo || !ActorInfo->OwnerActor.IsValid())
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("TryActivateAbility on %s: the actor info is not initialised"), *GetName());
		return false;
	}
	UGameplayAbility* Ability = Spec->Ability;
	if (!Ability->CanActivateAbility(AbilityToActivate, ActorInfo)) { return false; }
	// The count rises before activation because the ability may end inside the call.
	// NotifyAbilityEnded would then find a count of 0, skip the decrement, and a later increment
	// would leave it at 1.
	++Spec->ActiveCount;
	// The ability may grant or clear abilities, so Spec is not used past this call.
	Ability->ActivateAbility(AbilityToActivate, ActorInfo, FGameplayAbilityActivationInfo(), nullptr);
	return true;
}

bool UAbilitySystemComponent::TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation)
{
	const UClass* Class = InAbilityToActivate.Get();
	for (const FGameplayAbilitySpec& Spec : ActivatableAbilities.Items)
	{
		// The class must match exactly, so a subclass does not count. Only the first match is
		// tried, even if it cannot activate, and returning from inside the loop avoids iterating
		// an array that the ability may have changed.
		if (Class && Spec.Ability && Spec.Ability->GetClass() == Class) { return TryActivateAbility(Spec.Handle, bAllowRemoteActivation); }
	}
	return false;
}

void UAbilitySystemComponent::NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled)
{
	// The ability may have been cleared while it was running, in which case there is no count left
	// to lower.
	if (FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle))
	{
		if (Spec->ActiveCount > 0) { --Spec->ActiveCount; }
	}
}
