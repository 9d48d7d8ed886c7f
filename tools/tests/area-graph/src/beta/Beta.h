#pragma once
#include "alpha/Alpha.h"
struct Beta : Alpha {};
