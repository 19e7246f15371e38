// Writes the seed corpus of fuzz_indicators into the folder given: for every
// registered type, one input with parameters it accepts (the first of a few
// candidate sets that builds) and a few hundred bars of an ordinary market.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "indicator_input.hpp"
#include "registry.hpp"

namespace ostrel::fuzz {
namespace {

// Candidate values per position, by parameter kind: lengths growing along
// the list (fast below slow), and multipliers, fractions and small counts.
std::vector<double> candidate(size_t set, std::span<const ParamKind> kinds) {
  static const double lengths[][kMaxParams] = {
      {14, 28, 42, 56, 70, 84, 98, 112, 126},
      {5, 10, 20, 30, 40, 50, 60, 70, 80},
      {3, 5, 8, 13, 21, 34, 55, 89, 100},
      {2, 3, 4, 5, 6, 7, 8, 9, 10},
  };
  static const double reals[][kMaxParams] = {
      {2, 2, 2, 2, 2, 2, 2, 2, 2},
      {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
      {0.02, 0.2, 0.02, 0.2, 0.02, 0.2, 0.02, 0.2, 0.02},
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
  };
  std::vector<double> params;
  for (size_t i = 0; i < kinds.size() && i < kMaxParams; ++i) {
    params.push_back(kinds[i] == ParamKind::Real ? reals[set][i] : lengths[set][i]);
  }
  return params;
}

std::vector<double> accepted_params(const TypeBuilder& build) {
  for (size_t set = 0; set < 4; ++set) {
    std::vector<double> params = candidate(set, build.params);
    if (build.make(params)) return params;
  }
  return candidate(0, build.params);
}

// Bytes that all decode as ordinary moves and records (indicator_input.hpp).
void ordinary_bars(ByteWriter& out, uint64_t seed, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    out.u8(static_cast<uint8_t>(56 + (seed >> 33) % 81));
  }
}

}  // namespace
}  // namespace ostrel::fuzz

int main(int argc, char** argv) {
  using namespace ostrel;
  using namespace ostrel::fuzz;
  if (argc != 2) {
    std::fprintf(stderr, "usage: indicator_seeds FOLDER\n");
    return 2;
  }
  const auto rows = known_indicator_types();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].build == nullptr) continue;
    ByteWriter out;
    out.u16(static_cast<uint16_t>(i));
    const std::vector<double> params = accepted_params(*rows[i].build);
    out.u8(static_cast<uint8_t>(params.size()));
    for (double p : params) out.param(p);
    ordinary_bars(out, i, rows[i].feed == FeedKind::Kline ? 900 : 3000);
    std::ofstream(std::string(argv[1]) + "/" + std::string(rows[i].name), std::ios::binary)
        .write(reinterpret_cast<const char*>(out.bytes.data()),
               static_cast<std::streamsize>(out.bytes.size()));
  }
  return 0;
}
