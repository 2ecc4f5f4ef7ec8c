#include "exact_plan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>

namespace lx36bench {
namespace {

struct DeviceRow {
  const char* letters;
  const char* space;  // file registers R and ZR share one numbering
  int radix;
  bool bits;
};

constexpr DeviceRow kDevices[] = {
    {"SM", "SM", 10, true},  {"SD", "SD", 10, false}, {"SB", "SB", 16, true}, {"SW", "SW", 16, false},
    {"ZR", "ZR", 16, false}, {"D", "D", 10, false},   {"W", "W", 16, false},  {"R", "ZR", 10, false},
    {"M", "M", 10, true},    {"X", "X", 16, true},    {"Y", "Y", 16, true},   {"B", "B", 16, true},
    {"L", "L", 10, true},    {"F", "F", 10, true},
};

struct Unit {
  int64_t start = 0, end = 0, points = 0;
};

struct Space {
  bool bits = false;
  std::vector<Unit> units;
  std::vector<std::pair<int64_t, int64_t>> bitTags;  // [first, end) of each bit tag
};

int64_t WordsOf(const std::string& type) {
  if (type == "bit") return 0;
  if (type == "int16" || type == "uint16" || type == "text") return 1;
  if (type == "int32" || type == "uint32" || type == "float32") return 2;
  if (type == "float64") return 4;
  return -1;
}

bool ReadNumber(const std::string& text, int radix, int64_t* value) {
  if (text.empty()) return false;
  *value = 0;
  return std::all_of(text.begin(), text.end(), [&](char c) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : std::toupper(c) - 'A' + 10;
    *value = *value * radix + d;
    return d >= 0 && d < radix;
  });
}

// Adds tag to its space; false when the tag is not one the solver reads.
bool AddTag(const std::string& tag, std::map<std::string, Space>* spaces) {
  const size_t colon = tag.find(':');
  std::string device = tag.substr(0, colon);
  std::string type;
  std::string count;
  if (colon != std::string::npos) {
    type = tag.substr(colon + 1);
    const size_t open = type.find('[');
    if (open != std::string::npos) {
      count = type.substr(open + 1, type.size() - open - 2);
      type = type.substr(0, open);
    }
  }
  int64_t elements = 1;
  if (!count.empty() && !ReadNumber(count, 10, &elements)) return false;
  int64_t bitOfWord = -1;
  const size_t dot = device.find('.');
  if (dot != std::string::npos) {
    if (!ReadNumber(device.substr(dot + 1), 16, &bitOfWord)) return false;
    device = device.substr(0, dot);
  }
  for (const DeviceRow& row : kDevices) {
    const std::string letters = row.letters;
    if (device.compare(0, letters.size(), letters) != 0) continue;
    int64_t number = 0;
    if (!ReadNumber(device.substr(letters.size()), row.radix, &number)) return false;
    Space& space = (*spaces)[row.space];
    space.bits = row.bits;
    if (type.empty()) type = row.bits || bitOfWord >= 0 ? "bit" : "uint16";
    const int64_t words = WordsOf(type);
    if (words < 0) return false;
    if (bitOfWord >= 0) {
      space.units.push_back({number, number + 1, 1});
    } else if (!row.bits) {
      if (words == 0) return false;
      space.units.push_back({number, number + words * elements, words * elements});
    } else if (words == 0) {
      space.bitTags.emplace_back(number, number + elements);
    } else {
      const int64_t w = words * elements;
      space.units.push_back({number, number + 16 * w, w * (number % 16 == 0 ? 1 : 2)});
    }
    return true;
  }
  return false;
}

// Bit tags whose aligned 16-bit blocks meet form one unit of one point a block.
void BitUnits(Space* space) {
  std::sort(space->bitTags.begin(), space->bitTags.end());
  int64_t lastBlock = -1;
  for (const auto& tag : space->bitTags) {
    if (tag.first / 16 > lastBlock) space->units.push_back({tag.first, tag.second, 0});
    Unit& unit = space->units.back();
    unit.end = std::max(unit.end, tag.second);
    lastBlock = (unit.end - 1) / 16;
    unit.points = lastBlock - unit.start / 16 + 1;
  }
}

bool Build(const std::vector<std::string>& tags, std::map<std::string, Space>* spaces, std::string* error) {
  for (const std::string& tag : tags) {
    if (!AddTag(tag, spaces)) {
      *error = "tag \"" + tag + "\" is not one the exact solver reads";
      return false;
    }
  }
  for (auto& entry : *spaces) BitUnits(&entry.second);
  return true;
}

int64_t BatchFrames(const Space& space, int64_t start, int64_t end, int64_t batchWords) {
  const int64_t words = space.bits ? (end - start + 15) / 16 : end - start;
  return (words + batchWords - 1) / batchWords;
}

constexpr int64_t kNone = std::numeric_limits<int64_t>::max() / 4;

// best[r]: the least batch frames of the space when its random points come to r.
std::vector<int64_t> SpaceTable(const Space& space, int64_t batchWords) {
  std::vector<int64_t> cuts;
  int64_t total = 0;
  for (const Unit& u : space.units) {
    cuts.push_back(u.start);
    cuts.push_back(u.end);
    total += u.points;
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const size_t n = cuts.size();
  // f[k][r]: every unit ending at or before cuts[k] served, no batch reaching past cuts[k].
  std::vector<std::vector<int64_t>> f(n, std::vector<int64_t>(static_cast<size_t>(total + 1), kNone));
  f[0][0] = 0;
  for (size_t k = 1; k < n; ++k) {
    // Units ending in (cuts[j], cuts[k]]: inside a batch [cuts[j], cuts[k]) when they start at
    // or after cuts[j], random otherwise.
    for (size_t j = 0; j < k; ++j) {
      int64_t randomPoints = 0;
      int64_t endingHere = 0;
      for (const Unit& u : space.units) {
        if (u.end <= cuts[j] || u.end > cuts[k]) continue;
        if (u.start < cuts[j]) randomPoints += u.points;
        if (u.end > cuts[k - 1]) endingHere += u.points;
      }
      const int64_t frames = BatchFrames(space, cuts[j], cuts[k], batchWords);
      for (int64_t r = 0; r + randomPoints <= total; ++r) {
        if (f[j][static_cast<size_t>(r)] == kNone) continue;
        int64_t& cell = f[k][static_cast<size_t>(r + randomPoints)];
        cell = std::min(cell, f[j][static_cast<size_t>(r)] + frames);
      }
      if (j + 1 == k) {
        // No batch over (cuts[k-1], cuts[k]]: the units ending there are random.
        for (int64_t r = 0; r + endingHere <= total; ++r) {
          if (f[j][static_cast<size_t>(r)] == kNone) continue;
          int64_t& cell = f[k][static_cast<size_t>(r + endingHere)];
          cell = std::min(cell, f[j][static_cast<size_t>(r)]);
        }
      }
    }
  }
  return f[n - 1];
}

int64_t PoolFrames(int64_t points, const ExactLimits& limits) {
  if (points == 0) return 0;
  int64_t frames = (points + limits.randomPoints - 1) / limits.randomPoints;
  if (limits.monitorEntries > 0) {
    const int64_t rest = std::max<int64_t>(0, points - limits.monitorEntries);
    frames = std::min(frames, 1 + (rest + limits.randomPoints - 1) / limits.randomPoints);
  }
  return frames;
}

}  // namespace

int64_t ExactFrames(const std::vector<std::string>& tags, const ExactLimits& limits, std::string* error) {
  std::map<std::string, Space> spaces;
  if (!Build(tags, &spaces, error)) return -1;
  std::vector<int64_t> all{0};  // all[r]: least batch frames of every space so far for r points
  for (const auto& entry : spaces) {
    const std::vector<int64_t> table = SpaceTable(entry.second, limits.batchWords);
    std::vector<int64_t> joined(all.size() + table.size() - 1, kNone);
    for (size_t a = 0; a < all.size(); ++a) {
      for (size_t b = 0; b < table.size(); ++b) {
        if (all[a] != kNone && table[b] != kNone) joined[a + b] = std::min(joined[a + b], all[a] + table[b]);
      }
    }
    all = std::move(joined);
  }
  int64_t best = kNone;
  for (size_t r = 0; r < all.size(); ++r) {
    if (all[r] != kNone) best = std::min(best, all[r] + PoolFrames(static_cast<int64_t>(r), limits));
  }
  return best;
}

int64_t LowerBoundFrames(const std::vector<std::string>& tags, const ExactLimits& limits,
                         std::string* error) {
  std::map<std::string, Space> spaces;
  if (!Build(tags, &spaces, error)) return -1;
  const double pointCost = 1.0 / static_cast<double>(limits.randomPoints);
  double total = 0;
  for (auto& entry : spaces) {
    const Space& space = entry.second;
    std::vector<int64_t> cuts;
    for (const Unit& u : space.units) {
      cuts.push_back(u.start);
      cuts.push_back(u.end);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const size_t n = cuts.size();
    auto at = [&](int64_t value) {
      return static_cast<size_t>(std::lower_bound(cuts.begin(), cuts.end(), value) - cuts.begin());
    };
    // Per cut: the units ending there (with their start's cut) and starting there (with their end's).
    std::vector<std::vector<std::pair<size_t, double>>> endingAt(n);
    std::vector<std::vector<std::pair<size_t, double>>> startingAt(n);
    for (const Unit& u : space.units) {
      endingAt[at(u.end)].emplace_back(at(u.start), static_cast<double>(u.points));
      startingAt[at(u.start)].emplace_back(at(u.end), static_cast<double>(u.points));
    }
    // f[k]: every unit ending at or before cuts[k] served at the least cost, random points priced
    // at pointCost; f never falls as k grows.
    std::vector<double> f(n, 0);
    for (size_t k = 1; k < n; ++k) {
      double endingHere = 0;
      for (const auto& unit : endingAt[k]) endingHere += unit.second;
      f[k] = f[k - 1] + endingHere * pointCost;
      // A batch [cuts[j], cuts[k]): units ending inside it are free unless they start before it.
      double crossing = 0;
      for (size_t j = k; j-- > 0;) {
        for (const auto& unit : endingAt[j + 1]) {
          if (unit.first < j) crossing += unit.second;
        }
        for (const auto& unit : startingAt[j]) {
          if (unit.first > j + 1 && unit.first <= k) crossing -= unit.second;
        }
        const auto batch = static_cast<double>(BatchFrames(space, cuts[j], cuts[k], limits.batchWords));
        // Any wider batch costs at least this one's frames, more than the best found so far.
        if (batch >= f[k]) break;
        f[k] = std::min(f[k], f[j] + batch + crossing * pointCost);
      }
    }
    total += f[n - 1];
  }
  return static_cast<int64_t>(total - 1e-9) + 1;
}

int64_t NaiveFrames(const std::vector<std::string>& tags, const ExactLimits& limits, std::string* error) {
  int64_t frames = 0;
  for (const std::string& tag : tags) {
    std::map<std::string, Space> spaces;
    if (!Build({tag}, &spaces, error)) return -1;
    const Space& space = spaces.begin()->second;
    const Unit& u = space.units.front();
    frames += BatchFrames(space, u.start, u.end, limits.batchWords);
  }
  return frames;
}

std::vector<std::string> ReadTagFile(const std::string& path) {
  std::vector<std::string> tags;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    line = line.substr(0, line.find('#'));
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    tags.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
  }
  return tags;
}

}  // namespace lx36bench
