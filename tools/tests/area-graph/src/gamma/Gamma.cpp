#include "alpha/Alpha.h"
#include <vector>
#include "Local.h"
Alpha g_alpha;
