// An engine inside the main program; the model include is allowed.
#include "engines/kit/readers.h"
#include "main/model/design_data.h"
#include <QWidget>
