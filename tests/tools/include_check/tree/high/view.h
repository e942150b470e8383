#pragma once

#include "low/name.h"
#include "missing.h"
