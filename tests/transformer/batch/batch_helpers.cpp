// SPDX-License-Identifier: MIT
#include "tests/transformer/batch/batch_helpers.h"
#include "tests/support/grid_reports.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "transformer/grid/binary_grid_reader.h"
#include "transformer/platform/fake_prompts.h"

extern char** environ;

namespace tesserant::test {

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ProgramRun runBatchProgram(const std::vector<std::string>& args, const std::string& input) {
    char dir[] = "/tmp/zt-batch-XXXXXX";
    ProgramRun run;
    if (::mkdtemp(dir) == nullptr) return run;
    std::string base(dir);
    std::string inPath = base + "/in", outPath = base + "/out", errPath = base + "/err";
    std::ofstream(inPath, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string program = ZT_BIN_DIR "/transformer/batch/tesserant-batch";
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    ::rmdir(dir);
    return run;
}

bool loadGridHandles(const std::string& path, tesserant::grid::GridHandles& grid) {
    std::shared_ptr<tesserant::grid::GridFile> file = tesserant::grid::GridFile::open(path);
    if (!file) return false;
    tesserant::platform::FakePrompts prompts;
    bool padded = tesserant::grid::probeGridLayout(*file);
    auto table = tesserant::test::readBinaryHeaders(*file, padded, prompts);
    if (!table) return false;
    grid.file = file;
    grid.isBinary = true;
    grid.count = static_cast<int>(table->size());
    grid.table = std::make_shared<const tesserant::grid::SubGridTable>(std::move(*table));
    return true;
}

std::string withoutStamps(const std::string& text) {
    static const std::regex stamp("(Output file created:|Log file created:) [^\n]*");
    return std::regex_replace(text, stamp, "$1");
}

}  // namespace tesserant::test
