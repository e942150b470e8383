#pragma once

#include <windows.h>
#include <vector>

#include "high/view.h"
