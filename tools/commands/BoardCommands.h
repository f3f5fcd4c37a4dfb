// The show and shuffle commands of the puzzle tool.
#pragma once

#include "ToolCommon.h"

namespace rg::tool {

int Show(const Arguments& args);
int ShuffleCommand(const Arguments& args);

} // namespace rg::tool
