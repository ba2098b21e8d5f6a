#include "DlgParticipantData.h"
