#pragma once

// UInterface: the reflected base of every interface's U-class (the I-class holds the C++ functions).

#include "UObject/Object.h"

class COREUOBJECT_API UInterface : public UObject
{
	DECLARE_CLASS(UInterface, UObject, CLASS_Abstract | CLASS_Interface | CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	UInterface() = default;
	using UObject::UObject;
};

class COREUOBJECT_API IInterface
{
public:
	using UClassType = UInterface;
	virtual ~IInterface() = default;
};
