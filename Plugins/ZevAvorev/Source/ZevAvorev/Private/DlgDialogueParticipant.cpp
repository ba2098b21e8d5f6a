#include "DlgDialogueParticipant.h"

#include "UObject/GeneratedCppIncludes.h"
