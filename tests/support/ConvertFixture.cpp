#include "ConvertFixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "Cp932.h"
#include "DemReader.h"
#include "SheetFile.h"
#include "SheetFixture.h"

namespace fixture {

convert::TileSet tilesOf(const std::vector<DemBuilder>& files) {
    convert::TileSet tiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        tiles.add(convert::readDemTile(files[i].bytes(), "file" + std::to_string(i + 1) + ".xml"));
    }
    return tiles;
}

sheet::SheetRecords writtenAndRead(const convert::ConvertedSheet& made) {
    return sheet::readSheetRecords(
        convert::writeSheetFile(freshFolder("out"), made.sheet, made.bytes));
}

ConverterRun runConverter(const std::vector<std::string>& arguments) {
    const std::filesystem::path folder = freshFolder("run");
    const std::string outPath = (folder / "out.txt").string();
    const std::string errPath = (folder / "err.txt").string();
    std::vector<std::string> argv{"memtool-convert", "convert"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
#ifdef TOLMAR_ADDRESS_LIMIT_MB
        const rlim_t limit = static_cast<rlim_t>(TOLMAR_ADDRESS_LIMIT_MB) << 20;
        const rlimit addressSpace{limit, limit};
        setrlimit(RLIMIT_AS, &addressSpace);
#endif
        // A watchdog, not a timing: a conversion stuck on an input ends with a signal.
        alarm(60);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(TOLMAR_MEMTOOL_CONVERT, pointers.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    ConverterRun run;
    run.peakKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    run.out = bytesOf(outPath);
    run.err = bytesOf(errPath);
    return run;
}

std::string fieldOf(const sheet::SheetRecords& records, int column, int row) {
    return sheet::toUtf8(sheet::charactersAt(records[row], 10 + 5 * (column - 1), 5));
}

}  // namespace fixture
