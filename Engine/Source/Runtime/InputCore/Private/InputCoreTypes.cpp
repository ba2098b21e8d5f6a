/*
 * Defines the shared key constants and recognizes a mouse button by comparing a key with three of
 * them.
 */
#include "InputCoreTypes.h"

const FKey EKeys::Invalid;
const FKey EKeys::LeftMouseButton(TEXT("LeftMouseButton"));
const FKey EKeys::RightMouseButton(TEXT("RightMouseButton"));
const FKey EKeys::MiddleMouseButton(TEXT("MiddleMouseButton"));

bool FKey::IsMouseButton() const
{
	return *this == EKeys::LeftMouseButton || *this == EKeys::RightMouseButton || *this == EKeys::MiddleMouseButton;
}
