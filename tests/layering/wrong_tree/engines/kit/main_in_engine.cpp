// The main program inside an engine.
#include "main/model/design_data.h"
