#pragma once
// The input of fuzz_indicators: a registered type, its parameters and a
// series of bars with the side records the type consumes, all decoded from
// the fuzz bytes. indicator_seeds writes inputs of the same layout.
//
// Layout (a read past the end gives 0, and the bars end with the bytes):
//   u16   type index, modulo the count of registered types
//   u8    parameter count, modulo 9
//   per parameter, u8 selector:
//         0x00..0x7f  that integer
//         0x80..0xbf  u16 modulo 4097 (lengths up to 4096)
//         0xc0..0xfe  a value of kSpecial (MAX_PERIOD among them)
//         0xff        eight raw bytes
//   per bar (at most kMaxBars), u8 move:
//         0x00..0xbf  the walk moves by (move - 96) / 2000 of its price
//         0xc0..0xcf  the previous candle again
//         0xd0..0xef  the walk jumps to kSpecial[u8]: a flat candle there
//         0xf0..0xff  one field of a still candle is kSpecial[u8]
//     then u8 shape (the wicks and the volume), u8 reference (0xff none,
//     0xf0.. kSpecial[u8], else the reference walk moves), and for types of
//     another feed than the candle u8 feed (0: no record this bar) with the
//     bytes of its records. A price byte b below 0xe0 is a price near the
//     walk's, (b - 96) / 4000 of it away; from 0xe0 on it is kSpecial[b].

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "feed_kind.hpp"
#include "records.hpp"

namespace ostrel::fuzz {

inline constexpr size_t kMaxBars = 400;
inline constexpr size_t kMaxParams = 9;

// Huge, tiny, zero, negative, NaN, infinite, integral limits and MAX_PERIOD.
inline constexpr double kSpecial[32] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    2.0,
    3.0,
    100.0,
    1e-9,
    1e-300,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
    1e155,
    -1e155,
    1e300,
    -1e300,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    16777216.0,  // MAX_PERIOD
    16777217.0,
    2147483647.0,
    2147483648.0,
    4294967296.0,
    9223372036854775808.0,
    18446744073709551616.0,
    1e20,
    0.999999,
    1.0000001,
    -2147483649.0,
};

inline double special(uint8_t b) { return kSpecial[b % std::size(kSpecial)]; }

// One bar: the candle, the reference close, and the raw side records.
struct FuzzBar {
  Candle candle;
  std::optional<double> reference;
  std::vector<TradePrint> trades;
  std::optional<OrderBook> book;
  std::optional<DerivativesTick> tick;
  std::optional<CrossSection> section;
};

struct FuzzCase {
  uint16_t type = 0;
  std::vector<double> params;
  std::vector<FuzzBar> bars;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  uint8_t u8() { return done() ? 0 : bytes_[at_++]; }
  uint16_t u16() {
    const uint16_t hi = u8();
    return static_cast<uint16_t>(hi << 8 | u8());
  }
  double f64() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | u8();
    return std::bit_cast<double>(bits);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

inline double read_param(ByteReader& in) {
  const uint8_t sel = in.u8();
  if (sel < 0x80) return sel;
  if (sel < 0xc0) return in.u16() % 4097;
  if (sel < 0xff) return special(sel - 0xc0);
  return in.f64();
}

// A price near `base`, or a special value.
inline double near_price(ByteReader& in, double base) {
  const uint8_t b = in.u8();
  return b < 0xe0 ? base * (1.0 + (b - 96) / 4000.0) : special(b - 0xe0);
}

// A size or volume from zero up, or a special value.
inline double amount(ByteReader& in) {
  const uint8_t b = in.u8();
  return b < 0xe0 ? b * 0.5 : special(b - 0xe0);
}

// A signed rate around zero, or a special value.
inline double rate(ByteReader& in, double scale) {
  const uint8_t b = in.u8();
  return b < 0xe0 ? (b - 96) / scale : special(b - 0xe0);
}

inline void read_trades(ByteReader& in, size_t count, double price, int64_t time,
                        std::vector<TradePrint>& out) {
  for (size_t i = 0; i < count; ++i) {
    TradePrint t;
    t.price = near_price(in, price);
    t.size = amount(in);
    t.side = in.u8() & 1 ? Side::Sell : Side::Buy;
    t.timestamp = time;
    out.push_back(t);
  }
}

inline OrderBook read_book(ByteReader& in, uint8_t counts, double price) {
  OrderBook book;
  for (size_t i = 0; i < (counts & 7u); ++i) {
    book.bids.push_back({near_price(in, price * (1.0 - 0.0005 * (i + 1))), amount(in)});
  }
  for (size_t i = 0; i < (counts >> 3 & 7u); ++i) {
    book.asks.push_back({near_price(in, price * (1.0 + 0.0005 * (i + 1))), amount(in)});
  }
  return book;
}

inline DerivativesTick read_tick(ByteReader& in, double price, int64_t time) {
  DerivativesTick d;
  d.funding_rate = rate(in, 10000.0);
  d.mark_price = near_price(in, price);
  d.index_price = near_price(in, price);
  d.futures_price = near_price(in, price);
  d.open_interest = amount(in) * 1000.0;
  d.long_size = amount(in);
  d.short_size = amount(in);
  d.taker_buy_volume = amount(in);
  d.taker_sell_volume = amount(in);
  d.long_liquidation = amount(in);
  d.short_liquidation = amount(in);
  d.timestamp = time;
  return d;
}

inline CrossSection read_section(ByteReader& in, size_t count, int64_t time) {
  CrossSection s;
  s.timestamp = time;
  for (size_t i = 0; i < count; ++i) {
    CrossSectionMember m;
    m.change = rate(in, 1000.0);
    m.volume = amount(in);
    const uint8_t flags = in.u8();
    m.new_high = flags & 1;
    m.new_low = flags & 2;
    s.members.push_back(m);
  }
  return s;
}

inline void read_records(ByteReader& in, FeedKind feed, FuzzBar& bar) {
  const uint8_t f = in.u8();
  if (f == 0) return;
  const double price = bar.candle.close;
  const int64_t time = bar.candle.time;
  switch (feed) {
    case FeedKind::Kline: return;
    case FeedKind::Trade: return read_trades(in, f & 7u, price, time, bar.trades);
    case FeedKind::Orderbook: bar.book = read_book(in, f, price); return;
    case FeedKind::TradeQuote:
      read_trades(in, f & 7u, price, time, bar.trades);
      bar.book = read_book(in, in.u8(), price);
      return;
    case FeedKind::Derivatives: bar.tick = read_tick(in, price, time); return;
    case FeedKind::CrossSection: bar.section = read_section(in, f & 15u, time); return;
  }
}

// The candle of one bar; `walk` is the price the walk has reached.
inline Candle read_candle(ByteReader& in, const FuzzBar* previous, double& walk, int64_t time) {
  const uint8_t move = in.u8();
  const uint8_t arg = move >= 0xd0 ? in.u8() : 0;
  if (move >= 0xc0 && move < 0xd0 && previous) {
    Candle again = previous->candle;
    again.time = time;
    return again;
  }
  const double open = walk;
  if (move < 0xc0) walk *= 1.0 + (move - 96) / 2000.0;
  if (move >= 0xd0 && move < 0xf0) {
    walk = special(arg);
    return {time, walk, walk, walk, walk, 1.0};
  }
  const uint8_t shape = in.u8();
  Candle c{time, open, std::fmax(open, walk) * (1.0 + (shape & 15) / 2000.0),
           std::fmin(open, walk) * (1.0 - (shape >> 4) / 2000.0), walk, 1.0 + shape * 3.0};
  if (move >= 0xf0) {
    double* fields[] = {&c.open, &c.high, &c.low, &c.close, &c.volume};
    const double value = special(arg);
    if ((move & 7) < 5) {
      *fields[move & 7] = value;
    } else {
      c.open = c.high = c.low = c.close = value;  // a flat candle, the walk stays
    }
  }
  return c;
}

inline FuzzCase decode(std::span<const uint8_t> bytes, std::span<const FeedKind> feeds) {
  ByteReader in(bytes);
  FuzzCase out;
  out.type = static_cast<uint16_t>(in.u16() % feeds.size());
  const FeedKind feed = feeds[out.type];
  const size_t count = in.u8() % kMaxParams;
  for (size_t i = 0; i < count; ++i) out.params.push_back(read_param(in));
  double walk = 100.0;
  double reference = 50.0;
  while (!in.done() && out.bars.size() < kMaxBars) {
    const int64_t time = 60'000 * static_cast<int64_t>(out.bars.size());
    const FuzzBar* previous = out.bars.empty() ? nullptr : &out.bars.back();
    FuzzBar bar;
    bar.candle = read_candle(in, previous, walk, time);
    const uint8_t r = in.u8();
    if (r < 0xf0) {
      reference *= 1.0 + (r - 96) / 2000.0;
      bar.reference = reference;
    } else if (r < 0xff) {
      bar.reference = special(in.u8());
    }
    if (feed != FeedKind::Kline) read_records(in, feed, bar);
    out.bars.push_back(std::move(bar));
  }
  return out;
}

// Writing inputs of this layout (for the seeds).
struct ByteWriter {
  std::vector<uint8_t> bytes;
  void u8(uint8_t b) { bytes.push_back(b); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
  }
  void param(double v) {
    if (v >= 0 && v < 0x80 && v == std::floor(v)) return u8(static_cast<uint8_t>(v));
    u8(0xff);
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 7; i >= 0; --i) u8(static_cast<uint8_t>(bits >> (8 * i)));
  }
};

}  // namespace ostrel::fuzz
