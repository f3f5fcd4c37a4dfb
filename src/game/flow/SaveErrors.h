// The message shown when a board cannot be saved: the file and the reason, in German.
#pragma once

#include <string>
#include <system_error>

namespace rg {

std::string SaveErrorText(const std::string& fileName, std::error_code error);

} // namespace rg
