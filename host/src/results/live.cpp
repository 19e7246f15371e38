// LiveEngine: one engine stepped bar by bar that shows, after every step,
// its position, pending order, cash, equity, closed trades, indicator values
// and the rules' decision, and returns the events of each bar. `peek` runs
// the bar step on a copy and commits nothing. The package's LiveBacktest is
// built on it.

#include <Python.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "args.hpp"
#include "bar_feeds.hpp"
#include "documents.hpp"
#include "engine.hpp"
#include "engine_state.hpp"
#include "errors.hpp"
#include "results.hpp"
#include "text.hpp"

namespace ostrel::host {
namespace {

struct Live {
  PyObject_HEAD
  std::unique_ptr<BacktestEngine> engine;  // absent once finished
  std::vector<Candle>* candles;            // every bar stepped, for the Result
  std::vector<EngineEvent>* events;        // the events of the latest step
  unsigned long owner;                     // the thread that first stepped, peeked or finished
  bool owned;
};

Live* as_live(PyObject* self) { return reinterpret_cast<Live*>(self); }

// The message given by every call on a finished run.
constexpr char kFinished[] = "this backtest is finished";

// Sets ValueError and returns null once finish has taken the engine.
BacktestEngine* running(Live* s) {
  if (s->engine == nullptr) set_value_error(kFinished);
  return s->engine.get();
}

// One run serves one thread, the first that steps, peeks or finishes it: bars
// stepped from two threads would interleave into one series.
bool on_owner_thread(Live* s) {
  const unsigned long me = PyThread_get_thread_ident();
  if (!s->owned) {
    s->owned = true;
    s->owner = me;
  }
  if (s->owner == me) return true;
  PyErr_Format(PyExc_RuntimeError,
               "this LiveBacktest belongs to thread %lu, the first that stepped it, and is "
               "called from thread %lu: bars from two threads would interleave; give each "
               "thread its own LiveBacktest",
               s->owner, me);
  return false;
}

// "1700000000000 (2023-11-14 22:13:20 UTC)": ms since the epoch and its date,
// for times between the years 0 and 9999.
std::string time_text(int64_t ms) {
  std::string out = std::to_string(ms);
  constexpr int64_t kFirst = -62167219200000, kLast = 253402300799999;
  if (ms < kFirst || ms > kLast) return out;
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{ms}};
  // floor rounds toward negative infinity, so a time before the epoch falls on the earlier day and
  // the time of day stays non-negative.
  const sys_days day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> clock{t - day};
  char buf[64];
  std::snprintf(buf, sizeof buf, " (%04d-%02u-%02u %02d:%02d:%02d UTC)", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                int(clock.minutes().count()), int(clock.seconds().count()));
  return out + buf;
}

// A bar's time must come after the previous bar's.
bool follows(const Live* s, int64_t time) {
  // The first bar is always accepted; an equal time is refused, since times must strictly
  // increase.
  if (s->candles->empty() || time > s->candles->back().time) return true;
  set_value_error("bar time " + time_text(time) + " does not follow the previous bar's time " +
                  time_text(s->candles->back().time) + ": bar times must increase");
  return false;
}

// ---- values as Python objects (new references; nullptr with the exception set) ----

PyObject* text(std::string_view t) {
  return PyUnicode_FromStringAndSize(t.data(), static_cast<Py_ssize_t>(t.size()));
}

const char* side_text(PositionSide side) { return side == PositionSide::Long ? "long" : "short"; }

const char* order_text(PendingOrder::Kind kind) {
  switch (kind) {
    case PendingOrder::Kind::Exit: return "exit";
    case PendingOrder::Kind::Market: return "market";
    case PendingOrder::Kind::Limit: return "limit";
    case PendingOrder::Kind::Stop: return "stop";
    case PendingOrder::Kind::StopLimit: return "stop_limit";
  }
  // Unreachable for the listed kinds; the fallback only keeps every path returning a value.
  return "market";
}

const char* signal_text(BarSignal signal) {
  switch (signal) {
    case BarSignal::None: return "none";
    case BarSignal::EntryLong: return "entry_long";
    case BarSignal::EntryShort: return "entry_short";
    case BarSignal::Exit: return "exit";
  }
  return "none";
}

const char* event_text(EngineEvent::Kind kind) {
  switch (kind) {
    case EngineEvent::Kind::OrderPlaced: return "order_placed";
    case EngineEvent::Kind::Filled: return "filled";
    case EngineEvent::Kind::PartlyFilled: return "partly_filled";
    case EngineEvent::Kind::Closed: return "closed";
    case EngineEvent::Kind::Funding: return "funding";
  }
  return "filled";
}

// Sets `key` of `dict` to `value` (a new reference, consumed).
bool put(PyObject* dict, const char* key, PyObject* value) {
  // The value is consumed even when insertion fails; a null value returns false with its creator's
  // exception still set.
  if (value == nullptr) return false;
  const int set = PyDict_SetItemString(dict, key, value);
  Py_DECREF(value);
  return set == 0;
}

// Py_RETURN_NONE returns a new reference to None, so callers can consume it like any created
// value.
PyObject* none() { Py_RETURN_NONE; }

PyObject* optional_float(std::optional<double> v) { return v ? PyFloat_FromDouble(*v) : none(); }

// Builds a dict with `fill(dict)`; nullptr when fill fails.
template <class Fill>
PyObject* new_dict(Fill fill) {
  PyObject* d = PyDict_New();
  if (d == nullptr) return nullptr;
  if (!fill(d)) {
    Py_DECREF(d);
    return nullptr;
  }
  return d;
}

PyObject* position_of(const EngineState& s) {
  const Account& a = s.account;
  // No position gives None instead of a dict.
  if (!a.in_position()) return none();
  return new_dict([&](PyObject* d) {
    uint64_t since = 0;
    // Counts bars since the entry bar: bar_counter 10 and entry_bar 7 give 10 - 1 - 7 = 2. The
    // bar_counter > 0 guard keeps the subtraction from wrapping below zero.
    if (s.entry_bar && s.bar_counter > 0) since = s.bar_counter - 1 - *s.entry_bar;
    return put(d, "qty", PyFloat_FromDouble(a.qty)) &&
           put(d, "side", PyUnicode_FromString(a.qty > 0 ? "long" : "short")) &&
           put(d, "entry_price", PyFloat_FromDouble(a.entry_price)) &&
           put(d, "entry_time", PyLong_FromLongLong(a.entry_time)) &&
           put(d, "bars_since_entry", PyLong_FromUnsignedLongLong(since));
  });
}

// A zero quantity counts as long.
PositionSide position_side(const EngineState& s) {
  return s.account.qty < 0 ? PositionSide::Short : PositionSide::Long;
}

// The order waiting for its bar; an exit's side is the side of the position
// it closes, as in its order_placed and closed events.
PyObject* pending_of(const EngineState& s) {
  if (!s.pending) return none();
  const PendingOrder& p = *s.pending;
  using Kind = PendingOrder::Kind;
  // Only limit, stop and stop-limit orders have a trigger price; other kinds show None, and only
  // stop-limit shows a limit price.
  const bool priced = p.kind == Kind::Limit || p.kind == Kind::Stop || p.kind == Kind::StopLimit;
  return new_dict([&](PyObject* d) {
    return put(d, "kind", PyUnicode_FromString(order_text(p.kind))) &&
           put(d, "side", PyUnicode_FromString(side_text(p.kind == Kind::Exit ? position_side(s)
                                                                               : p.side))) &&
           put(d, "bars_left", PyLong_FromUnsignedLong(p.countdown)) &&
           put(d, "trigger_price", priced ? PyFloat_FromDouble(p.trigger_price) : none()) &&
           put(d, "limit_price",
               p.kind == Kind::StopLimit ? PyFloat_FromDouble(p.limit_price) : none());
  });
}

PyObject* trade_of(const Trade& t) {
  return new_dict([&](PyObject* d) {
    return put(d, "entry_time", PyLong_FromLongLong(t.entry_time)) &&
           put(d, "exit_time", PyLong_FromLongLong(t.exit_time)) &&
           put(d, "entry_price", PyFloat_FromDouble(t.entry_price)) &&
           put(d, "exit_price", PyFloat_FromDouble(t.exit_price)) &&
           put(d, "qty", PyFloat_FromDouble(t.qty)) && put(d, "pnl", PyFloat_FromDouble(t.pnl)) &&
           put(d, "return_pct", PyFloat_FromDouble(t.return_pct)) &&
           put(d, "reason", text(exit_reason_text(t.reason)));
  });
}

// The closed trades of `before` followed by those of `s`.
PyObject* trades_of(const std::vector<Trade>* before, const EngineState& s) {
  // The list is sized for both sources up front, and each slot is filled in order.
  const size_t n = (before ? before->size() : 0) + s.account.trades.size();
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(n));
  if (list == nullptr) return nullptr;
  Py_ssize_t i = 0;
  auto add = [&](const std::vector<Trade>& trades) {
    for (const Trade& t : trades) {
      PyObject* item = trade_of(t);
      if (item == nullptr) return false;
      PyList_SET_ITEM(list, i++, item);
    }
    return true;
  };
  // A null before adds nothing; on a failed item the list is dropped, and its slots not yet filled
  // are still null, which list deallocation tolerates.
  if ((before && !add(*before)) || !add(s.account.trades)) {
    Py_DECREF(list);
    return nullptr;
  }
  return list;
}

// The latest bar's value of every declared indicator by name, and of each of
// its components by "name.component" (none where the bar gave no value).
PyObject* values_of(const EngineState& s) {
  return new_dict([&](PyObject* d) {
    std::string key;
    for (const EngineIndicator& ind : s.indicators) {
      // Every indicator gets its own key, None when the bar gave no value.
      if (!put(d, ind.name.c_str(), optional_float(ind.value))) return false;
      // Components are listed only when the indicator has a value.
      if (!ind.value) continue;
      for (const NamedOutput& out : ind.indicator->outputs()) {
        // The key buffer is reused across components, one "name.component" at a time.
        key.assign(ind.name).append(".").append(out.name);
        if (!put(d, key.c_str(), PyFloat_FromDouble(out.value))) return false;
      }
    }
    return true;
  });
}

PyObject* equity_of(const EngineState& s) {
  // None before the first equity point.
  return s.equity.empty() ? none() : PyFloat_FromDouble(s.equity.back().equity);
}

PyObject* event_of(const EngineEvent& e) {
  return new_dict([&](PyObject* d) {
    if (!put(d, "kind", PyUnicode_FromString(event_text(e.kind))) ||
        !put(d, "time", PyLong_FromLongLong(e.time))) {
      return false;
    }
    // The shared amount field is the fee for fills, the pnl for closes and the payment for
    // funding.
    switch (e.kind) {
      case EngineEvent::Kind::OrderPlaced: {
        using Kind = PendingOrder::Kind;
        const bool priced = e.order == Kind::Limit || e.order == Kind::Stop || e.order == Kind::StopLimit;
        return put(d, "order", PyUnicode_FromString(order_text(e.order))) &&
               put(d, "side", PyUnicode_FromString(side_text(e.side))) &&
               put(d, "trigger_price", priced ? PyFloat_FromDouble(e.price) : none()) &&
               put(d, "limit_price", e.order == Kind::StopLimit ? PyFloat_FromDouble(e.limit) : none());
      }
      case EngineEvent::Kind::Filled:
      case EngineEvent::Kind::PartlyFilled:
        return put(d, "side", PyUnicode_FromString(side_text(e.side))) &&
               put(d, "price", PyFloat_FromDouble(e.price)) && put(d, "qty", PyFloat_FromDouble(e.qty)) &&
               put(d, "fee", PyFloat_FromDouble(e.amount));
      case EngineEvent::Kind::Closed:
        return put(d, "reason", text(exit_reason_text(e.reason))) &&
               put(d, "side", PyUnicode_FromString(side_text(e.side))) &&
               put(d, "price", PyFloat_FromDouble(e.price)) && put(d, "qty", PyFloat_FromDouble(e.qty)) &&
               put(d, "pnl", PyFloat_FromDouble(e.amount));
      case EngineEvent::Kind::Funding: return put(d, "payment", PyFloat_FromDouble(e.amount));
    }
    return true;
  });
}

PyObject* events_of(const std::vector<EngineEvent>& events) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(events.size()));
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < events.size(); ++i) {
    PyObject* item = event_of(events[i]);
    if (item == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
  }
  return list;
}

// ---- construction and destruction ----

constexpr const char* kNewParams[] = {"spec_json", "capital"};
constexpr Signature kNew = signature("LiveBacktest", kNewParams, 1);

PyObject* live_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kNew.count];
    if (!bind_arguments(kNew, args, kwargs, arg)) return nullptr;
    std::string_view spec_text;
    if (!text_argument(arg[0], "spec_json", spec_text)) return nullptr;
    // Used when capital is not given.
    double capital = 10000.0;
    if (arg[1] != nullptr && !float_call_argument(arg[1], "capital", capital)) return nullptr;
    std::optional<StrategySpec> spec = value_or_raise(read_spec_document(spec_text));
    if (!spec) return nullptr;
    std::optional<BacktestEngine> engine =
        value_or_raise(BacktestEngine::create(std::move(*spec), capital));
    if (!engine) return nullptr;
    // Everything that can fail runs before the object exists; until then the unique_ptrs free the
    // engine, candles and events on any early return.
    auto owned = std::make_unique<BacktestEngine>(std::move(*engine));
    auto candles = std::make_unique<std::vector<Candle>>();
    auto events = std::make_unique<std::vector<EngineEvent>>();
    // The engine writes its events into this vector, which the object keeps after the release
    // below.
    owned->record_events(events.get());
    PyObject* self = type->tp_alloc(type, 0);
    if (self == nullptr) return nullptr;
    Live* s = as_live(self);
    // tp_alloc gives raw memory, so the unique_ptr is constructed in place and destroyed by hand
    // in live_dealloc.
    new (&s->engine) std::unique_ptr<BacktestEngine>(std::move(owned));
    s->candles = candles.release();
    s->events = events.release();
    return self;
  });
}

void live_dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  Live* s = as_live(self);
  // Runs the destructor placed by live_new; a run that has finished holds null here.
  s->engine.~unique_ptr();
  delete s->candles;
  delete s->events;
  type->tp_free(self);
  // The instance holds a reference to its heap type, released last.
  Py_DECREF(type);
}

// ---- stepping ----

// A bar given as six numbers, or as a StepRequest document.
struct Bar {
  Candle candle;
  std::optional<StepRequest> request;
  // A bar given as six numbers carries no feeds.
  BarFeeds feeds() const { return request ? bar_feeds(request->feeds) : BarFeeds{}; }
};

constexpr const char* kCandleParams[] = {"open", "high", "low", "close", "volume", "time"};

bool read_candle(PyObject** arg, Bar& bar) {
  Candle& c = bar.candle;
  double* prices[] = {&c.open, &c.high, &c.low, &c.close, &c.volume};
  for (size_t i = 0; i < std::size(prices); ++i) {
    // Arguments follow kCandleParams' order; time is read separately as an integer.
    if (!double_argument(arg[i], kCandleParams[i], *prices[i])) return false;
  }
  return int64_argument(arg[5], "time", c.time);
}

bool read_request(PyObject** arg, Bar& bar) {
  std::string_view t;
  if (!text_argument(arg[0], "step_json", t)) return false;
  auto request = read_step_request_document(t);
  if (!request) {
    set_value_error(request.error());
    return false;
  }
  // The candle comes from the document, so both forms step the same way.
  bar.candle = request->candle;
  bar.request = std::move(request).value();
  return true;
}

// Steps the engine; the list of the bar's events.
PyObject* commit(Live* s, const Bar& bar) {
  // Checks run in order: finished, owning thread, time order; each failure sets its own exception.
  BacktestEngine* engine = running(s);
  if (engine == nullptr || !on_owner_thread(s) || !follows(s, bar.candle.time)) return nullptr;
  // Room for the bar before the step, so that nothing can fail after it.
  std::vector<Candle>& candles = *s->candles;
  // Grows by doubling with at least 256 slots, so the push_back after a successful step cannot
  // fail and leave the engine a bar ahead of its candles.
  if (candles.size() == candles.capacity()) candles.reserve(std::max<size_t>(256, 2 * candles.size()));
  // The event vector is cleared so that it lists only this bar's events.
  s->events->clear();
  if (auto failed = engine->step(bar.candle, bar.feeds())) {
    set_backtest_error(*failed);
    return nullptr;
  }
  s->candles->push_back(bar.candle);
  return events_of(*s->events);
}

// Steps a copy; the state and events it would show, as a dict.
PyObject* trial(Live* s, const Bar& bar) {
  BacktestEngine* engine = running(s);
  if (engine == nullptr || !on_owner_thread(s) || !follows(s, bar.candle.time)) return nullptr;
  std::optional<BacktestEngine> forked = engine->fork();
  if (!forked) {
    set_value_error("peek is not available: an indicator of this strategy cannot be copied");
    return nullptr;
  }
  BacktestEngine& copy = *forked;
  std::vector<EngineEvent> events;
  copy.record_events(&events);
  if (auto failed = copy.step(bar.candle, bar.feeds())) {
    set_backtest_error(*failed);
    return nullptr;
  }
  const EngineState& after = copy.state();
  return new_dict([&](PyObject* d) {
    return put(d, "events", events_of(events)) && put(d, "position", position_of(after)) &&
           put(d, "pending", pending_of(after)) &&
           put(d, "cash", PyFloat_FromDouble(after.account.cash)) &&
           put(d, "equity", equity_of(after)) &&
           put(d, "bars", PyLong_FromUnsignedLongLong(after.bar_counter)) &&
           put(d, "closed", PyLong_FromSize_t(engine->state().account.trades.size())) &&
           put(d, "new_trades", trades_of(nullptr, after)) &&
           put(d, "values", values_of(after)) &&
           put(d, "signal", PyUnicode_FromString(signal_text(after.signal)));
  });
}

// Pairs a bar reader with commit or trial, giving the four step and peek methods one body.
template <bool (*read)(PyObject**, Bar&), PyObject* (*run)(Live*, const Bar&)>
PyObject* bar_body(Live* s, PyObject** arg) {
  Bar bar;
  if (!read(arg, bar)) return nullptr;
  return run(s, bar);
}

constexpr Signature kStep = signature("LiveBacktest.step", kCandleParams, 6, true);
constexpr Signature kPeek = signature("LiveBacktest.peek", kCandleParams, 6, true);
constexpr const char* kJsonParams[] = {"step_json"};
constexpr Signature kStepJson = signature("LiveBacktest.step_json", kJsonParams, 1, true);
constexpr Signature kPeekJson = signature("LiveBacktest.peek_json", kJsonParams, 1, true);

// The run reduced to its report; the engine is gone whatever follows.
std::optional<Report> take_report(Live* s) {
  // The owner check applies only while the engine exists, so a second finish from any thread gets
  // the finished error.
  if (s->engine != nullptr && !on_owner_thread(s)) return std::nullopt;
  // Moving the engine out first leaves the run finished even if building the report fails.
  std::unique_ptr<BacktestEngine> engine = std::move(s->engine);
  if (engine == nullptr) {
    set_value_error(kFinished);
    return std::nullopt;
  }
  return std::move(*engine).finish();
}

constexpr Signature kFinish = no_arguments("LiveBacktest.finish");

// The result dict with the stepped candles under "candles" as numpy arrays.
PyObject* finish(Live* s, PyObject**) {
  std::optional<Report> report = take_report(s);
  if (!report) return nullptr;
  PyObject* d = result_dict(std::move(*report), true);
  if (d == nullptr) return nullptr;
  const std::vector<Candle>& c = *s->candles;
  PyObject* columns = PyTuple_New(6);
  if (columns == nullptr) {
    Py_DECREF(d);
    return nullptr;
  }
  // Member pointers let one loop read the five float fields; time is done after it because it is
  // an integer.
  double Candle::*fields[] = {&Candle::open, &Candle::high, &Candle::low, &Candle::close,
                              &Candle::volume};
  bool ok = true;
  for (size_t f = 0; ok && f < std::size(fields); ++f) {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(c.size()));
    ok = list != nullptr;
    for (size_t i = 0; ok && i < c.size(); ++i) {
      PyObject* v = PyFloat_FromDouble(c[i].*fields[f]);
      ok = v != nullptr;
      if (ok) PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), v);
    }
    // A partly filled list is still stored, so dropping the tuple also frees it.
    if (list != nullptr) PyTuple_SET_ITEM(columns, static_cast<Py_ssize_t>(f), list);
  }
  if (ok) {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(c.size()));
    ok = list != nullptr;
    for (size_t i = 0; ok && i < c.size(); ++i) {
      PyObject* v = PyLong_FromLongLong(c[i].time);
      ok = v != nullptr;
      if (ok) PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), v);
    }
    if (list != nullptr) PyTuple_SET_ITEM(columns, 5, list);
  }
  if (!ok || !put(d, "candles", columns)) {
    // put consumes the tuple even when it fails, so the tuple is dropped here only when it never
    // reached put.
    if (!ok) Py_DECREF(columns);
    Py_DECREF(d);
    return nullptr;
  }
  return d;
}

constexpr Signature kFinishJson = no_arguments("LiveBacktest.finish_json");

PyObject* finish_json(Live* s, PyObject**) {
  std::optional<Report> report = take_report(s);
  // The same report as text instead of a dict.
  return report ? report_str(*report) : nullptr;
}

template <const Signature& sig, PyObject* (*body)(Live*, PyObject**)>
PyObject* method(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  // Binds the arguments by the signature, then runs the body inside guarded.
  return guarded([&]() -> PyObject* {
    PyObject* arg[sig.count + 1];
    if (!bind_arguments(sig, args, nargs, kwnames, arg)) return nullptr;
    return body(as_live(self), arg);
  });
}

template <const Signature& sig, PyObject* (*body)(Live*, PyObject**)>
constexpr PyCFunction fastcall() {
  // The fastcall method goes through void(*)() on its way to PyCFunction for the method table.
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(method<sig, body>));
}

// ---- state after the latest step ----

template <PyObject* (*body)(const EngineState&)>
PyObject* getter(PyObject* self, void*) {
  // Every state getter raises ValueError once the run is finished.
  return guarded([&]() -> PyObject* {
    const BacktestEngine* engine = running(as_live(self));
    return engine ? body(engine->state()) : nullptr;
  });
}

PyObject* cash_of(const EngineState& s) { return PyFloat_FromDouble(s.account.cash); }
PyObject* bars_of(const EngineState& s) { return PyLong_FromUnsignedLongLong(s.bar_counter); }
PyObject* closed_trades_of(const EngineState& s) { return trades_of(nullptr, s); }
PyObject* signal_of(const EngineState& s) { return PyUnicode_FromString(signal_text(s.signal)); }

PyObject* is_finished(PyObject* self, void*) {
  // Works after finish, unlike the other getters.
  return PyBool_FromLong(as_live(self)->engine == nullptr);
}

constexpr int kFastcall = METH_FASTCALL | METH_KEYWORDS;

PyMethodDef methods[] = {
    {"step", fastcall<kStep, bar_body<read_candle, commit>>(), kFastcall, nullptr},
    {"step_json", fastcall<kStepJson, bar_body<read_request, commit>>(), kFastcall, nullptr},
    {"peek", fastcall<kPeek, bar_body<read_candle, trial>>(), kFastcall, nullptr},
    {"peek_json", fastcall<kPeekJson, bar_body<read_request, trial>>(), kFastcall, nullptr},
    {"finish", fastcall<kFinish, finish>(), kFastcall, nullptr},
    {"finish_json", fastcall<kFinishJson, finish_json>(), kFastcall, nullptr},
    {nullptr, nullptr, 0, nullptr}};

// No setters, so every attribute is read-only.
PyGetSetDef getset[] = {
    {"position", getter<position_of>, nullptr, nullptr, nullptr},
    {"pending", getter<pending_of>, nullptr, nullptr, nullptr},
    {"cash", getter<cash_of>, nullptr, nullptr, nullptr},
    {"equity", getter<equity_of>, nullptr, nullptr, nullptr},
    {"bars", getter<bars_of>, nullptr, nullptr, nullptr},
    {"trades", getter<closed_trades_of>, nullptr, nullptr, nullptr},
    {"values", getter<values_of>, nullptr, nullptr, nullptr},
    {"signal", getter<signal_of>, nullptr, nullptr, nullptr},
    {"is_finished", is_finished, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyType_Slot slots[] = {{Py_tp_new, reinterpret_cast<void*>(live_new)},
                       {Py_tp_dealloc, reinterpret_cast<void*>(live_dealloc)},
                       {Py_tp_methods, methods},
                       {Py_tp_getset, getset},
                       {0, nullptr}};

// Py_TPFLAGS_BASETYPE lets Python classes subclass the type.
PyType_Spec spec = {"ostrel_backtest._results.LiveEngine", sizeof(Live), 0,
                    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE,
                    slots};

}  // namespace

PyObject* create_live_type() { return PyType_FromSpec(&spec); }

}  // namespace ostrel::host
