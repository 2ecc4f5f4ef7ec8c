#include "group/read_planner.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace lx36client {
namespace {

// Chosen per item by the programme: a random point, or the batch from item first to this one.
struct Choice {
  double cost = 0;
  int32_t first = -1;  // -1: random
};

int64_t DivideUp(int64_t a, int64_t b) { return (a + b - 1) / b; }

// The items of one space, in order of their first number, split between batches and random.
void PlanSpace(const std::vector<PlanItem>& items, std::vector<int32_t> order, const PlanLimits& limits,
               std::vector<PlannedRequest>* batches, std::vector<int32_t>* scattered) {
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return items[a].start != items[b].start ? items[a].start < items[b].start : items[a].end < items[b].end;
  });
  const size_t m = order.size();
  const double pointCost = 1.0 / limits.randomPoints;
  const bool bits = items[order[0]].bits;
  std::vector<Choice> best(m + 1);
  // The widest batch ending at item i starts at item j: the programme's costs never fall as
  // items are added, so the widest batch is the cheapest, and j only moves forward with i.
  size_t j = 0;
  std::deque<size_t> ends;  // item positions in [j, i] with falling ends: the front ends last
  for (size_t i = 0; i < m; ++i) {
    const PlanItem& item = items[order[i]];
    while (!ends.empty() && items[order[ends.back()]].end <= item.end) ends.pop_back();
    ends.push_back(i);
    auto span = [&] { return BatchWords(bits, items[order[j]].start, items[order[ends.front()]].end); };
    while (j < i && span() > limits.batchWords) {
      if (ends.front() == j) ends.pop_front();
      ++j;
    }
    Choice batch;
    if (span() <= limits.batchWords) {
      batch = {best[j].cost + 1, static_cast<int32_t>(j)};
    } else {
      batch = {best[i].cost +
                   static_cast<double>(DivideUp(BatchWords(bits, item.start, item.end), limits.batchWords)),
               static_cast<int32_t>(i)};
    }
    best[i + 1] = batch;
    // Ties go to the batch, whose request names one device instead of each.
    if (item.points <= limits.randomPoints && best[i].cost + item.points * pointCost < batch.cost - 1e-9) {
      best[i + 1] = {best[i].cost + item.points * pointCost, -1};
    }
  }
  std::vector<PlannedRequest> found;
  for (size_t i = m; i > 0;) {
    const Choice& choice = best[i];
    if (choice.first < 0) {
      scattered->push_back(order[--i]);
      continue;
    }
    PlannedRequest request;
    request.space = items[order[i - 1]].space;
    request.bits = bits;
    request.start = items[order[static_cast<size_t>(choice.first)]].start;
    request.end = request.start;
    for (auto k = static_cast<size_t>(choice.first); k < i; ++k) {
      request.items.push_back(order[k]);
      request.end = std::max(request.end, items[order[k]].end);
    }
    request.frames =
        static_cast<int32_t>(DivideUp(BatchWords(bits, request.start, request.end), limits.batchWords));
    found.push_back(std::move(request));
    i = static_cast<size_t>(choice.first);
  }
  batches->insert(batches->end(), found.rbegin(), found.rend());
}

// First fit, largest first: the first frame holds firstRoom points, every later one room.
std::vector<PlannedRequest> Pack(const std::vector<PlanItem>& items, std::vector<int32_t> scattered,
                                 int32_t firstRoom, int32_t room) {
  std::stable_sort(scattered.begin(), scattered.end(),
                   [&](int32_t a, int32_t b) { return items[a].points > items[b].points; });
  std::vector<PlannedRequest> frames;
  for (int32_t index : scattered) {
    const int32_t points = items[index].points;
    auto fits = [&](const PlannedRequest& f) {
      return f.points + points <= (&f == &frames.front() ? firstRoom : room);
    };
    auto frame = std::find_if(frames.begin(), frames.end(), fits);
    if (frame == frames.end()) {
      frames.emplace_back();
      frames.back().kind = RequestKind::kRandom;
      frame = frames.end() - 1;
    }
    frame->points += points;
    frame->items.push_back(index);
  }
  // Requests keep the group's order within a frame.
  for (PlannedRequest& frame : frames) std::sort(frame.items.begin(), frame.items.end());
  return frames;
}

}  // namespace

int64_t BatchWords(bool bits, int64_t start, int64_t end) {
  return bits ? DivideUp(end - start, 16) : end - start;
}

std::vector<PlannedRequest> PlanReads(const std::vector<PlanItem>& items, const PlanLimits& limits) {
  std::vector<std::vector<int32_t>> bySpace;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto space = static_cast<size_t>(items[i].space);
    if (space >= bySpace.size()) bySpace.resize(space + 1);
    bySpace[space].push_back(static_cast<int32_t>(i));
  }
  std::vector<PlannedRequest> plan;
  std::vector<int32_t> scattered;
  for (std::vector<int32_t>& order : bySpace) {
    if (!order.empty()) PlanSpace(items, std::move(order), limits, &plan, &scattered);
  }
  if (scattered.empty()) return plan;
  std::vector<PlannedRequest> random = Pack(items, scattered, limits.randomPoints, limits.randomPoints);
  if (limits.monitorEntries > 0) {
    const int32_t largest = std::accumulate(scattered.begin(), scattered.end(), 0, [&](int32_t m, int32_t i) {
      return std::max(m, items[i].points);
    });
    if (largest <= limits.monitorEntries) {
      std::vector<PlannedRequest> monitored =
          Pack(items, scattered, limits.monitorEntries, limits.randomPoints);
      if (monitored.size() <= random.size()) {
        monitored.front().kind = RequestKind::kMonitor;
        // The monitor is read last, after the random frames.
        std::rotate(monitored.begin(), monitored.begin() + 1, monitored.end());
        random = std::move(monitored);
      }
    }
  }
  plan.insert(plan.end(), random.begin(), random.end());
  return plan;
}

int64_t FramesOf(const std::vector<PlannedRequest>& plan) {
  int64_t frames = 0;
  for (const PlannedRequest& request : plan) frames += request.frames;
  return frames;
}

}  // namespace lx36client
