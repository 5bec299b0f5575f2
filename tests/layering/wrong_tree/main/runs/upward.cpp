// A run reaching up into the window.
#include "main/model/design_data.h"
#include "main/shell/form1.h"
