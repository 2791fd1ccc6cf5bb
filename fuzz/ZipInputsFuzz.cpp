// Any bytes, as a downloaded zip: the documents walked whole and by their heads are the same
// documents in the same order, each head the beginning of its document, none beyond the size
// limit; or a clear ConvertError. A batch relies on both walks agreeing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/ConvertError.h"
#include "convert/DemInputs.h"

namespace {

constexpr std::size_t kHeadBytes = 64;

// The bytes go through a file, as downloads do; it goes when the fuzzer ends.
struct ZipFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zip_inputs_fuzz." + std::to_string(getpid()) + ".zip");
    ~ZipFile() { std::filesystem::remove(path); }
};

const std::filesystem::path& zipPath() {
    static const ZipFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(zipPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<convert::DemDocument> whole;
    std::vector<convert::DemDocument> heads;
    bool wholeFailed = false;
    bool headsFailed = false;
    try {
        convert::forEachDemDocument({zipPath()}, [&](convert::DemDocument document) {
            if (document.bytes.size() > convert::kLargestDocument) {
                std::abort();
            }
            whole.push_back(std::move(document));
        });
    } catch (const convert::ConvertError&) {
        wholeFailed = true;
    }
    try {
        convert::forEachDemDocumentHead(
            {zipPath()}, kHeadBytes,
            [&](convert::DemDocument document) { heads.push_back(std::move(document)); });
    } catch (const convert::ConvertError&) {
        headsFailed = true;
    }
    // Reading whole checks more than reading heads, so it may stop earlier, never later.
    if ((headsFailed && !wholeFailed) || whole.size() > heads.size() ||
        (!wholeFailed && whole.size() != heads.size())) {
        std::abort();
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].source != heads[i].source ||
            whole[i].bytes.substr(0, kHeadBytes) != heads[i].bytes) {
            std::abort();
        }
    }
    return 0;
}
