// A rule reaching up into the pages it serves; the kit below both is allowed.
#include "main/pages/page_kit.h"
#include "main/pages_general/anchorage.h"
#include "main/pages_members/tie_page.h"
