#pragma once

// The macro with which GetLifetimeReplicatedProps lists a replicated field.

#include "UObject/CoreNet.h"
#include "UObject/PropertyTypes.h"

#define DOREPLIFETIME(c, v) \
	RegisterReplicatedLifetimeProperty(GetReplicatedProperty(StaticClass(), c::StaticClass(), GET_MEMBER_NAME_CHECKED(c, v)), OutLifetimeProps)
