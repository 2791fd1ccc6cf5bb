/*
 * Lays the pieces of all cards out on as few boards as a simple shelf packing finds, each board
 * the size of the bed. Pieces are boxed with their kerf, checked against the bed, sorted by height
 * and set in rows that fill from west to east and stack from north to south. The result gives each
 * piece's card, its index there and the shift that takes its outline to its place. A piece too
 * large for the bed throws BedTooSmall before anything is placed.
 */
#include "cutfiles/Boards.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "svg/SvgText.h"
#include "wording/Translation.h"

namespace cutfiles {

namespace {

struct Item {
    std::size_t card;
    std::size_t piece;
    Box box;  // with the kerf
    double width() const { return box.right - box.left; }
    double height() const { return box.bottom - box.top; }
};

// `top` and `used` count from the inner side of the gap at the board's edge; place() adds that gap
// back.
struct Shelf {
    double top;
    double height;
    double used;  // from the board's west edge, the gap after the last piece included
};

struct Sheet {
    std::vector<Shelf> shelves;
    double used;  // from the board's north edge
    Board pieces;
};

std::string mmText(double value) {
    return svg::number(value, 1);
}

}  // namespace

std::vector<Board> packBoards(const std::vector<Card>& cards, Bed bed, double kerfMm, int scale) {
    std::vector<Item> items;
    for (std::size_t c = 0; c < cards.size(); ++c) {
        for (std::size_t p = 0; p < cards[c].pieces.size(); ++p) {
            Box box = boundsOf(cards[c].pieces[p].outline);
            // Half the kerf goes on each side, so neighbouring cuts keep the full gap between
            // them.
            box = {box.left - kerfMm / 2, box.top - kerfMm / 2, box.right + kerfMm / 2,
                   box.bottom + kerfMm / 2};
            items.push_back({c, p, box});
        }
    }
    // The room a board gives a piece: all of it but the gap at its edges.
    const double roomX = bed.widthMm - 2 * kBoardGapMm;
    const double roomY = bed.heightMm - 2 * kBoardGapMm;
    for (const Item& item : items) {
        if (item.width() <= roomX && item.height() <= roomY) {
            continue;
        }
        // The side that overshoots more sets the scale, rounded up to the next thousand: at
        // 1:25000 a piece 350 mm wide in 300 mm of room gives 29166.7, so 1:30000 is advised.
        const double larger = std::max(item.width() / roomX, item.height() / roomY);
        throw BedTooSmall(wording::fill(
            wording::translate("cutfiles",
                               "%1枚目の%2 x %3 mmの部品は%4 x %5 mmの板に入りません。1:%6以下の"
                               "縮尺を選んでください"),
            {std::to_string(cards[item.card].layerNumber), mmText(item.width()),
             mmText(item.height()), mmText(bed.widthMm), mmText(bed.heightMm),
             std::to_string(static_cast<long long>(std::ceil(scale * larger / 1000)) * 1000)}));
    }
    // Tallest first, each onto the first shelf with room, else a new shelf, else a new board.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so pieces of equal height keep their card order and the same input gives the same
    // boards.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].height() > items[b].height();
    });
    std::vector<Sheet> boards;
    for (std::size_t k : order) {
        const Item& item = items[k];
        auto place = [&](Sheet& board, Shelf& shelf) {
            // The shift puts the corner of the box, not of the outline, at the free spot. With a
            // spot at 5 and a box starting at 19.9 it is -14.9, so an outline starting at 20 lands
            // at 5.1, half a 0.2 mm kerf further in.
            const MmPoint at{kBoardGapMm + shelf.used, kBoardGapMm + shelf.top};
            board.pieces.push_back(
                {item.card, item.piece, {at.x - item.box.left, at.y - item.box.top}});
            shelf.used += item.width() + kBoardGapMm;
        };
        bool placed = false;
        for (Sheet& board : boards) {
            for (Shelf& shelf : board.shelves) {
                // The loop runs on after a hit, so `!placed` keeps the piece off later shelves.
                // The width test leaves out the gap after the piece, as the board's edge has its
                // own: with 290 mm of room and gaps of 5, two pieces of 140 fit, since 145 + 140
                // is 285.
                if (!placed && item.height() <= shelf.height &&
                    shelf.used + item.width() <= roomX) {
                    place(board, shelf);
                    placed = true;
                }
            }
            // An earlier board gets a new shelf before later boards are tried.
            if (!placed && board.used + item.height() <= roomY) {
                board.shelves.push_back({board.used, item.height(), 0});
                board.used += item.height() + kBoardGapMm;
                place(board, board.shelves.back());
                placed = true;
            }
            if (placed) {
                break;
            }
        }
        if (!placed) {
            // The size check above ensures that a piece fits an empty board, so this needs no
            // test.
            boards.push_back({{{0, item.height(), 0}}, item.height() + kBoardGapMm, {}});
            place(boards.back(), boards.back().shelves.back());
        }
    }
    std::vector<Board> out;
    for (Sheet& board : boards) {
        out.push_back(std::move(board.pieces));
    }
    return out;
}

}  // namespace cutfiles
