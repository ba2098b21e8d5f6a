/*
 * Adds no setup of its own when the game instance is constructed.
 */
#include "DORVGameInstance.h"

UDORVGameInstance::UDORVGameInstance()
{
}
