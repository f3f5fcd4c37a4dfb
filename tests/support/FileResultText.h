// A file result as one comparable text, for tests that get it back from a child process.
#pragma once

#include <string>
#include <system_error>

#include "AtomicFile.h"

namespace rg::fixtures {

// "ok", or the step, the error's category and number, and a note when the
// old file was not kept: "write: system 13".
inline std::string Describe(const FileResult& result) {
    if (result.ok) return "ok";
    return result.step + ": " + result.error.category().name() + " " +
           std::to_string(result.error.value()) + (result.oldFileKept ? "" : " (old file damaged)");
}

// The text Describe gives for a failure at step with error.
inline std::string FailedAt(const std::string& step, std::error_code error) {
    return Describe(FileResult{false, error, step, true});
}
// The results carry the system's error numbers.
inline std::string FailedAt(const std::string& step, std::errc error) {
    return FailedAt(step, std::error_code(static_cast<int>(error), std::system_category()));
}

} // namespace rg::fixtures
