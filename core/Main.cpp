/*
 * Draws a column of six balls, the banko balls first and the rest picked from the bag. FillColumn
 * first asks canFillColumn whether six distinct balls exist, then calls DrawBall for each position
 * and again wherever two positions match. Both lists keep their length in slot 0, and an empty bag
 * is filled with every non-banko ball at the first draw that needs it.
 */
#include "core/Main.h"

#include "runtime/Clock.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace core {

bool Main::isBanko(std::int16_t ball) const {
    const auto selected = banko();
    return std::find(selected.begin(), selected.end(), ball) != selected.end();
}

std::int16_t Main::DrawBall(std::int16_t position, rt::Random& random) {
    if (position <= BankoBalls[0])
        return BankoBalls[position];
    if (BagBalls[0] <= 0) {
        BagBalls[0] = 0;
        for (std::int16_t ball = 1; ball <= 49; ++ball) {
            if (!isBanko(ball))
                BagBalls[++BagBalls[0]] = ball;
        }
    }
    const auto index = rt::pickIndex(random.next(), BagBalls[0]);
    return BagBalls[static_cast<std::size_t>(index)];
}

bool Main::canFillColumn() const {
    const int bankoCount = BankoBalls[0];
    // Checked first because banko() and bag() cut their spans by these counts, and a count outside
    // the array would reach past it.
    if (bankoCount < 0 || bankoCount > 5 || BagBalls[0] < 0 || BagBalls[0] > 49)
        return false;
    std::bitset<50> seen;
    for (const std::int16_t ball : banko()) {
        if (!isBall(ball) || seen.test(static_cast<std::size_t>(ball)))
            return false;
        seen.set(static_cast<std::size_t>(ball));
    }
    if (BagBalls[0] == 0)
        return true;
    int extra = 0;
    for (const std::int16_t ball : bag()) {
        if (!isBall(ball))
            return false; // only a damaged selection holds such a ball
        if (!seen.test(static_cast<std::size_t>(ball))) {
            seen.set(static_cast<std::size_t>(ball));
            ++extra;
        }
    }
    return bankoCount + extra >= 6;
}

bool Main::FillColumn(rt::Random& random) {
    if (!canFillColumn())
        return false;
    for (std::int16_t p = 1; p <= 6; ++p)
        DrawnColumn[p] = DrawBall(p, random);
    for (std::int16_t i = 1; i <= 5; ++i) {
        for (std::int16_t j = i + 1; j <= 6; ++j) {
            // Only the later position is redrawn, and since the banko balls are distinct that is
            // always a bag position. Going back to i = 1 compares the new ball with the earlier
            // positions again; the loop can end because canFillColumn found enough balls.
            while (DrawnColumn[j] == DrawnColumn[i]) {
                DrawnColumn[j] = DrawBall(j, random);
                i = 1;
            }
        }
    }
    return true;
}

void Main::SortColumn() {
    for (int pass = 0; pass < 6; ++pass)
        for (int j = 1; j <= 5; ++j)
            if (DrawnColumn[j] > DrawnColumn[j + 1])
                std::swap(DrawnColumn[j], DrawnColumn[j + 1]);
}

void Main::RemoveBankoFromBag() {
    if (BagBalls[0] <= 0 || BankoBalls[0] <= 0)
        return;
    // kept never passes k, so the list is packed in place. A bag of banko balls alone ends with
    // count 0, which opens it to all other balls.
    std::int16_t kept = 0;
    for (int k = 1; k <= BagBalls[0]; ++k) {
        if (!isBanko(BagBalls[k]))
            BagBalls[++kept] = BagBalls[k];
    }
    BagBalls[0] = kept;
}

void Main::setBag(std::span<const std::int16_t> balls) {
    const auto count = std::min<std::size_t>(balls.size(), 49);
    BagBalls[0] = static_cast<std::int16_t>(count);
    std::copy_n(balls.begin(), count, BagBalls.begin() + 1);
}

void Main::setBanko(std::span<const std::int16_t> balls) {
    const auto count = std::min<std::size_t>(balls.size(), 5);
    BankoBalls[0] = static_cast<std::int16_t>(count);
    std::copy_n(balls.begin(), count, BankoBalls.begin() + 1);
}

} // namespace core
