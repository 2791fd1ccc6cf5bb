#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cutfiles {

// The folder a model's files go into, written so that it holds one model of the sheet, whole:
// every file is first written beside the folder's own, in a hidden staging folder inside it, and
// only when all are written are they moved into place. A failure while they are written (a full
// disk, a file-size limit) leaves the folder as it was, and a folder that was made for them is
// taken away again.
//
// Cut files are named by the sheet's code and the layer's or the board's number, so a folder
// can hold the models of several sheets side by side; what it must not hold is a second model of
// the same sheet half hidden under this one. An earlier model's files of the same names are
// replaced, as a user who writes a model again into its folder expects; the earlier model's layers
// above this one's (it had more) go once this one is in. They are known as cut files by how they
// begin, as cutSvg and cutDxf write them: a file of such a name that does not begin so may be the
// user's own, and the folder is refused, naming it, rather than that file removed or left beside
// the new model.
class ModelFolder {
  public:
    // Makes `folder` when it is missing (its parent must exist: a mistyped path does not become
    // a tree of folders), and checks that it may take `paths`, the model's files in the order
    // they will be staged, all in `folder`. Throws std::runtime_error naming the folder or a file.
    ModelFolder(const std::filesystem::path& folder, const std::string& code,
                std::vector<std::filesystem::path> paths);
    // Whatever was staged and not moved into place goes, and the folder if it was made and holds
    // nothing else.
    ~ModelFolder();
    ModelFolder(const ModelFolder&) = delete;
    ModelFolder& operator=(const ModelFolder&) = delete;

    // Writes the next file of `paths` into the staging folder. Throws std::runtime_error naming
    // the file.
    void stage(std::string_view bytes);
    // Moves every staged file into place, the new names first, which are taken back should one
    // not go in, then those that replace a file of the same name, which takes no room on the
    // disk, and last removes the earlier model's layers above this one's. Each replaced file's
    // permissions stay. Throws std::runtime_error naming the file.
    void commit();

  private:
    // The sheet's layer files in the folder that this model does not replace: the earlier
    // model's, and those that are not cut files, which are refused.
    struct EarlierLayers {
        std::vector<std::filesystem::path> cutFiles;
        std::vector<std::string> others;
    };
    EarlierLayers earlierLayers() const;
    void refuseOthers(const EarlierLayers& earlier) const;
    // Throws for a file of `paths` that is there and is not a regular file the user may write.
    void refuseUnreplaceable() const;

    std::filesystem::path folder_;
    std::string code_;
    std::vector<std::filesystem::path> paths_;
    bool madeFolder_ = false;
    std::filesystem::path staging_;
    int stagingLock_ = -1;  // held while the staging folder lives, so no sweep takes it
    std::size_t staged_ = 0;
};

}  // namespace cutfiles
