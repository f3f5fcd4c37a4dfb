// Runs the puzzle tool as a process in a fresh temporary folder per test, capturing its output.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rg {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ToolFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("rg-tool-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    ToolRun Tool(const std::string& arguments) const { return ToolIn("", arguments, ""); }

    // The tool run by the shell after the commands in prelude (e.g. a lower
    // file-size limit), its standard output going to standardOutput when
    // given (then out stays empty).
    ToolRun ToolIn(const std::string& prelude, const std::string& arguments,
                   const std::string& standardOutput) const {
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        fs::remove(out);
        const std::string command = prelude + " '" + RG_TOOL_PATH + "' " + arguments + " >'" +
                                    (standardOutput.empty() ? out.string() : standardOutput) +
                                    "' 2>'" + err.string() + "' </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

} // namespace rg
