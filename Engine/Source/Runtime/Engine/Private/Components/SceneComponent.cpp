#include "Components/SceneComponent.h"

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	if (InParent == this || InParent == AttachParent) { return; }
	// Refuse a cycle.
	for (USceneComponent* Ancestor = InParent; Ancestor; Ancestor = Ancestor->AttachParent)
	{
		if (Ancestor == this) { return; }
	}
	if (AttachParent) { AttachParent->AttachChildren.Remove(this); }
	AttachParent = InParent;
	if (InParent) { InParent->AttachChildren.Add(this); }
}
