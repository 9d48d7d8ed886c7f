#pragma once

// The logic time is the core's, shared with code that links no scripting.
#include "vuz/vant/base/LogicTime.h"
