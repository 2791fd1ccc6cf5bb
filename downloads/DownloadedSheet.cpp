/*
 * Turns a download into a sheet held in memory and, if the user agrees, into files.
 * convertDownload runs the converter, asks through the window which sheet to take, and returns a
 * DownloadedSheet; recordsOf parses its bytes through a stream, and offerToSave writes the same
 * bytes unchanged.
 */
#include "downloads/DownloadedSheet.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "convert/ConvertError.h"
#include "convert/SheetInMemory.h"
#include "geo/DatumSidecar.h"
#include "sheet/AtomicFile.h"
#include "sheet/DisplayPath.h"
#include "wording/Translation.h"

namespace downloads {

namespace {

// The name is lowered in its own copy, so ending has to be lower case. The characters pass through
// unsigned char because tolower is undefined for most negative values, which the bytes of a
// Japanese name can be.
bool endsWith(std::string name, std::string_view ending) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.ends_with(ending);
}

// Beside the download, or in the user's own folder where the user cannot write beside it (an
// installed sample, a mounted stick).
std::string proposedFolder(const std::filesystem::path& download) {
    const std::filesystem::path folder = download.parent_path();
    const char* home = std::getenv("HOME");
    // A bare file name has an empty parent, so the current folder is tested instead. Without HOME
    // the download's folder is proposed even if it cannot be written.
    if (home && access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
        return home;
    }
    return folder.string();
}

}  // namespace

bool isDownload(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return endsWith(name, ".zip") || endsWith(name, ".xml");
}

std::optional<DownloadedSheet> convertDownload(const std::filesystem::path& download,
                                               ui::WindowServices& services) {
    // Called back by the converter while it runs; the index returned counts in sheets, and nothing
    // means the user cancelled.
    auto choose = [&](const std::vector<convert::Mesh>& sheets) -> std::optional<std::size_t> {
        if (sheets.size() == 1) {
            return 0;
        }
        std::vector<std::string> codes;
        for (const convert::Mesh& sheet : sheets) {
            codes.push_back(sheet.code());
        }
        // The user chooses with the normal pointer; the reading that follows is the long part.
        services.setBusy(false);
        std::optional<std::size_t> chosen = services.chooseItem(
            wording::fill(wording::translate("downloads",
                                             "%1には%2枚の数値地図があります。開く数値地図を選んで"
                                             "ください"),
                          {download.filename().string(), std::to_string(sheets.size())}),
            codes);
        // Busy again even after a cancel, as control goes back to the converter; the code around
        // the conversion ends it.
        services.setBusy(true);
        return chosen;
    };
    std::optional<convert::SheetOutcome> made;
    services.setBusy(true);
    try {
        made = convert::convertSheetInMemory({download}, choose);
        services.setBusy(false);
    } catch (const convert::ConvertError& failure) {
        // A throw skips the line after the conversion, so the busy state has to end here as well,
        // before the error leaves for the caller.
        services.setBusy(false);
        throw std::runtime_error(
            sheet::displayPath(download) + "\n" +
            wording::translate("downloads", "基盤地図情報の数値標高モデルとして読めません") + "\n" +
            failure.what());
    }
    if (!made) {
        return std::nullopt;
    }
    // The reader names only the datums it knows.
    return DownloadedSheet{download, made->sheet.code(), std::move(made->bytes),
                           geo::datumNamed(made->datum).value()};
}

std::string nameOf(const DownloadedSheet& sheet) {
    return sheet::displayPath(sheet.download) + " (" + sheet.code + ")";
}

sheet::SheetRecords recordsOf(const DownloadedSheet& sheet) {
    // The reader gets a stream over the bytes, and nameOf in place of a path, since the sheet need
    // not exist as a file.
    std::istringstream in(sheet.bytes);
    return sheet::readSheetRecords(in, nameOf(sheet));
}

std::optional<std::filesystem::path> offerToSave(const DownloadedSheet& sheet,
                                                 ui::WindowServices& services) {
    const std::string datum(geo::nameOf(sheet.datum));
    const int answer = services.messageBox(
        wording::fill(wording::translate("downloads",
                                         "変換した数値地図%1を保存しますか？\n"
                                         "測地系（%2）は横の.datumファイルに書きます"),
                      {sheet.code, datum}),
        ui::MessageButtons::yesNo, true,
        ui::MessageTitle::text(wording::translate("downloads", "確認")));
    if (answer != ui::kYes) {
        return std::nullopt;
    }
    ui::CommonDialog dialog;
    dialog.CancelError = false;
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    dialog.Filter = wording::translate("downloads", "数値地図ファイル(*.mem)|*.mem");
    dialog.DefaultExt = "mem";
    dialog.InitDir = proposedFolder(sheet.download);
    dialog.FileName = sheet.code + ".mem";
    if (!services.showSaveDialog(dialog)) {
        return std::nullopt;
    }
    const std::filesystem::path saved = dialog.FileName;
    // The sheet goes first and its datum file second, named after it; if either write throws, the
    // reason is shown and the result is nothing.
    try {
        sheet::writeFileAtomically(saved, sheet.bytes);
        geo::writeDatumSidecar(saved, sheet.datum);
    } catch (const std::exception& failure) {
        services.messageBox(failure.what(), ui::MessageButtons::ok, false,
                            ui::MessageTitle::none());
        return std::nullopt;
    }
    return saved;
}

}  // namespace downloads
