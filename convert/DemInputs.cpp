#include "DemInputs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "ConvertError.h"
#include "ZipArchive.h"

namespace convert {

namespace {

constexpr int kDeepestZip = 4;

bool endsWith(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    });
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        int error = errno;
        throw ConvertError(path.string() + "\nファイルを開けません（" + std::strerror(error) +
                           "）");
    }
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw ConvertError(path.string() + "\nファイルを読めません");
    }
    return bytes;
}

class DocumentWalk {
  public:
    explicit DocumentWalk(const std::function<void(DemDocument)>& visit) : visit_(visit) {}

    void input(const std::filesystem::path& path) {
        std::error_code error;
        auto status = std::filesystem::status(path, error);
        if (!std::filesystem::exists(status)) {
            throw ConvertError(path.string() + "\n入力が見つかりません");
        }
        if (std::filesystem::is_directory(status)) {
            folder(path);
        } else if (endsWith(path.string(), ".zip")) {
            archive(ZipArchive::openFile(path, path.string()), 1);
        } else {
            visit_({path.string(), readFile(path)});
        }
    }

  private:
    void folder(const std::filesystem::path& path) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(path, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().string();
            std::error_code notAFile;
            if (it->is_regular_file(notAFile) &&
                (endsWith(name, ".xml") || endsWith(name, ".zip"))) {
                files.push_back(it->path());
            }
        }
        if (error) {
            throw ConvertError(path.string() + "\nフォルダーを読めません（" + error.message() +
                               "）");
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            input(file);
        }
    }

    void archive(const ZipArchive& zip, int depth) {
        std::vector<std::pair<std::string, int>> entries;
        for (int index = 0; index < zip.entryCount(); ++index) {
            entries.emplace_back(zip.entryName(index), index);
        }
        std::sort(entries.begin(), entries.end());
        for (const auto& [name, index] : entries) {
            if (endsWith(name, ".xml")) {
                visit_({zip.name() + "/" + name, zip.read(index)});
            } else if (endsWith(name, ".zip")) {
                const std::string inner = zip.name() + "/" + name;
                if (depth == kDeepestZip) {
                    throw ConvertError(inner + "\nzipの中のzipが" + std::to_string(kDeepestZip) +
                                       "段より深く重なっています");
                }
                archive(ZipArchive::openBytes(zip.read(index), inner), depth + 1);
            }
        }
    }

    const std::function<void(DemDocument)>& visit_;
};

}  // namespace

void forEachDemDocument(const std::vector<std::filesystem::path>& inputs,
                        const std::function<void(DemDocument)>& visit) {
    DocumentWalk walk(visit);
    for (const auto& input : inputs) {
        walk.input(input);
    }
}

}  // namespace convert
