// Qt in the model library.
#include <QWidget>
#include <string>
