/*
 * Spreads numbered pieces over threads through a shared counter, while the calling thread takes
 * the results in order. A worker claims the next number, waits for the piece it depends on, does
 * the work, then sets the piece's finished flag and signals. runBatch waits on the same flags, one
 * after another, before it calls taken.
 */
#include "memtool/Batch.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace memtool {

namespace {

class Workers {
  public:
    explicit Workers(const Batch& batch) : batch_(batch), finished_(batch.count, false) {}

    // Joins whatever started, however the caller leaves: no piece is handed out after that.
    ~Workers() {
        // Ends each worker's loop at its next claim; a piece already claimed still runs to its
        // end, and join waits for it.
        next_ = batch_.count;
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    void start(unsigned wanted, std::ostream& err) {
        for (unsigned k = 0; k < wanted; ++k) {
            try {
                threads_.emplace_back([this] { run(); });
            } catch (const std::system_error& failure) {
                err << "memtool: warning: only " << threads_.size() << " of " << wanted
                    << " worker threads could be started (" << failure.what()
                    << "); the work goes on with " << (threads_.empty() ? "none" : "those") << "\n";
                return;
            }
        }
    }

    bool started() const { return !threads_.empty(); }

    void waitFor(std::size_t piece) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_[piece]; });
    }

  private:
    void run() {
        // The atomic increment gives each piece to one worker, in rising order. A piece waited for
        // is therefore already claimed, so the wait ends as long as waitsFor names earlier pieces
        // only.
        for (std::size_t k; (k = next_++) < batch_.count;) {
            if (!batch_.waitsFor.empty() && batch_.waitsFor[k]) {
                waitFor(*batch_.waitsFor[k]);
            }
            batch_.work(k);
            {
                // std::vector<bool> packs its flags into shared words, so even the flags of
                // different pieces need the lock. It also keeps a waiter from missing the signal
                // between its test and its sleep.
                std::lock_guard lock(mutex_);
                finished_[k] = true;
            }
            // Workers and the calling thread wait here for different pieces, so waking a single
            // one could wake the wrong one.
            changed_.notify_all();
        }
    }

    const Batch& batch_;
    std::vector<std::thread> threads_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> finished_;
};

}  // namespace

void runBatch(const Batch& batch, unsigned jobs, std::ostream& err) {
    Workers workers(batch);
    if (jobs > 1 && batch.count > 1) {
        // Never more threads than pieces: 8 jobs for 3 pieces ask for 3.
        workers.start(static_cast<unsigned>(std::min<std::size_t>(jobs, batch.count)), err);
    }
    // Number order also satisfies waitsFor, whose entries name earlier pieces.
    if (!workers.started()) {
        for (std::size_t k = 0; k < batch.count; ++k) {
            batch.work(k);
            batch.taken(k);
        }
        return;
    }
    for (std::size_t k = 0; k < batch.count; ++k) {
        workers.waitFor(k);
        batch.taken(k);
    }
}

unsigned allCores() {
    // hardware_concurrency may return 0 when the count is not known.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace memtool
