#include "calc/typo_distance.h"

#include <algorithm>
#include <vector>

namespace cw {

std::size_t typo_distance(std::string_view a, std::string_view b, std::size_t limit)
{
    const std::size_t beyond = limit + 1;
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer - std::min(a.size(), b.size()) > limit)
        return beyond;

    // Three rows of the table: i - 2, i - 1 and i.
    std::vector<std::size_t> before_last(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        last[j] = j;
    std::size_t last_minimum = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        std::size_t minimum = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            std::size_t best = std::min({last[j] + 1, row[j - 1] + 1, replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before_last[j - 2] + 1);
            row[j] = best;
            minimum = std::min(minimum, best);
        }
        // A cell draws on the two rows above it only: once both are past the limit, so is
        // every cell below.
        if (minimum > limit && last_minimum > limit)
            return beyond;
        last_minimum = minimum;
        std::swap(before_last, last);
        std::swap(last, row);
    }
    return std::min(last[b.size()], beyond);
}

}  // namespace cw
