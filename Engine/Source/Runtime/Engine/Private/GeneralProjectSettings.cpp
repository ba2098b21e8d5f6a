#include "GeneralProjectSettings.h"
