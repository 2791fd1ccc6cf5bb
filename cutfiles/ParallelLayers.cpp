/*
 * Shares numbered pieces of work among threads through one atomic counter, and builds a model's
 * layers that way. Each piece writes only to the slot of its own index, so no lock is needed.
 * Whatever depends on order, the corner count and the choice of exception, is done by the calling
 * thread after the others have joined.
 */
#include "cutfiles/ParallelLayers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "sheet/ModelLayers.h"

namespace cutfiles {

void onEveryCore(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t k; (k = next++) < count;) {
            try {
                work(k);
            } catch (...) {
                // The exception is kept and the thread goes on to the next piece, as one leaving a
                // std::thread would end the program.
                failures[k] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when it cannot tell. The calling thread works too, hence
    // the 1 taken off: 8 cores and 3 pieces make 2 helpers.
    const std::size_t helpers =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count) - 1;
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < helpers; ++k) {
        try {
            threads.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
    // The helpers use `next` and `failures` on this stack frame, so all must end before anything
    // is rethrown.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

std::vector<Layer> buildLayersInParallel(const SheetModel& sheet, const Material& material) {
    checkLayerCount(sheet, material);
    const sheet::ModelLayerRange range =
        sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, material.intervalMetres);
    const auto round = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<Layer> layers;
    std::size_t corners = 0;
    for (int first = range.lowest; first < range.limit; first += round) {
        const int last = std::min(first + round, static_cast<int>(range.limit));
        std::vector<std::optional<Layer>> built(static_cast<std::size_t>(last - first));
        onEveryCore(built.size(), [&](std::size_t k) {
            const int layer = first + static_cast<int>(k);
            built[k] = buildLayer(sheet, material, layer, layer - range.lowest + 1);
        });
        for (std::optional<Layer>& layer : built) {
            // Every slot is filled by now, since onEveryCore would have thrown otherwise.
            layers.push_back(std::move(*layer));
            addCorners(layers.back(), material, range.count, corners);
        }
    }
    return layers;
}

}  // namespace cutfiles
