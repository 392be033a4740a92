#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace analysis {

/// How many threads the load passes use at most: the value of TALVORA_THREADS when it is a
/// whole number from 1 to 64 (1: only the calling thread), otherwise the processor's
/// cores, at most 8.
int LoadThreadCount();

/// Calls `work(begin, end)` for consecutive slices of [0, count), each at most `slice`
/// long, on the calling thread and on up to LoadThreadCount() - 1 helper threads, and
/// returns when every slice has run once. Slices must not write what another slice reads.
/// An exception thrown by a slice is thrown again here, once the others have ended.
void ForEachSlice(std::size_t count, std::size_t slice, const std::function<void(std::size_t, std::size_t)> &work);

/// ForEachSlice with a result of its own for each slice: `work(result, begin, end)` fills
/// the result of the slice starting at `begin`. The results come back in slice order, so
/// joining them keeps the order of [0, count).
template <typename Result, typename Work>
std::vector<Result> ForEachSliceInto(std::size_t count, std::size_t slice, Work &&work)
{
    slice = std::max<std::size_t>(slice, 1);
    std::vector<Result> results((count + slice - 1) / slice);
    ForEachSlice(count, slice, [&](std::size_t begin, std::size_t end) { work(results[begin / slice], begin, end); });
    return results;
}

} // namespace analysis
