// Qt in an engine's logic.
#include <QString>
