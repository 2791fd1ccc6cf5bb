#include "convert/TileReading.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "convert/DemInputs.h"
#include "convert/DemReader.h"

namespace convert {

namespace {

// Threads that take the reads in the order they are begun, started as reads are begun: one for
// each, up to `count`.
class ReadingThreads {
  public:
    explicit ReadingThreads(unsigned count) : count_(count) {}
    ReadingThreads(const ReadingThreads&) = delete;
    ReadingThreads& operator=(const ReadingThreads&) = delete;
    // Reads not yet begun are dropped; those under way end first.
    ~ReadingThreads() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    std::future<DemTile> begin(std::function<DemTile()> read) {
        std::packaged_task<DemTile()> task(std::move(read));
        std::future<DemTile> tile = task.get_future();
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(task));
        }
        if (threads_.size() < count_) {
            threads_.emplace_back([this] { work(); });
        } else {
            wake_.notify_one();
        }
        return tile;
    }

  private:
    void work() {
        while (true) {
            std::packaged_task<DemTile()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
                if (stopping_) {
                    return;
                }
                task = std::move(waiting_.front());
                waiting_.pop_front();
            }
            task();
        }
    }

    const unsigned count_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<DemTile()>> waiting_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last, so that they are joined before the rest goes
};

struct Underway {
    std::future<DemTile> tile;
    std::size_t bytes;  // what the document and its tile may take
};

}  // namespace

void readTilesInOrder(const std::vector<std::filesystem::path>& inputs, const TileReading& reading,
                      const std::function<void(DemTile tile, std::size_t index)>& use) {
    // More reads begun than threads keeps the threads busy while the tiles are handed on.
    const std::size_t mostUnderway = 2 * std::size_t{reading.jobs};
    std::deque<Underway> underway;
    std::size_t underwayBytes = 0;
    std::size_t begun = 0;
    std::size_t handed = 0;
    bool handing = false;  // a failure now is the receiver's or a document's, not the walk's
    ReadingThreads threads(reading.jobs);
    auto handOldest = [&] {
        handing = true;
        Underway oldest = std::move(underway.front());
        underway.pop_front();
        underwayBytes -= oldest.bytes;
        use(oldest.tile.get(), handed++);
        handing = false;
    };
    try {
        forEachPendingDemDocument(inputs, [&](PendingDocument document) {
            const bool whole = document.heldWhole || !reading.readAsItComes(begun);
            const std::size_t bytes =
                (whole ? document.largestBytes
                       : std::min(document.largestBytes, kStreamedDocumentBytes)) +
                reading.cellsOf(begun) * sizeof(float);
            while (!underway.empty() &&
                   (underway.size() == mostUnderway ||
                    underwayBytes + reading.heldBytes() + bytes > reading.memory)) {
                handOldest();
            }
            underway.push_back({threads.begin([open = std::move(document.open),
                                               source = std::move(document.source)] {
                                    return readDemTile(*open(), source);
                                }),
                                bytes});
            underwayBytes += bytes;
            ++begun;
        });
    } catch (...) {
        while (!handing && !underway.empty()) {
            handOldest();
        }
        throw;
    }
    while (!underway.empty()) {
        handOldest();
    }
}

}  // namespace convert
