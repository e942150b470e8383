#pragma once

#include "high/later.h"
#include "value.h"
