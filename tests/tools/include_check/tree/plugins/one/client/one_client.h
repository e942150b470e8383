#pragma once

#include "high/view.h"
#include "plugins/one/one.h"
#include "plugins/two/two.h"
