BUILD ?= build
JOBS ?= 2
# The interpreter the module is built for and tested under.
PYTHON ?= /usr/bin/python3

.PHONY: deps build test demo run bench asan catalogue fuzz

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPython3_EXECUTABLE=$(PYTHON) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Every test of the project: the GoogleTest suites and the Python module's pytest
# suites (registered with ctest as python-tests).
test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The demo backtest on a built-in market of 100,000 hourly bars: prints a summary and
# writes report.json. DEMO_ARGS passes options, e.g. make demo DEMO_ARGS="--csv candles.csv".
demo: build
	@PYTHONPATH=$(BUILD)/python $(PYTHON) -m ostrel_backtest demo $(DEMO_ARGS)

run: demo

# Every benchmark of bench/, then one table of their figures; BENCH_ARGS=-v shows each
# program's own output.
bench: build
	@$(PYTHON) bench/run_all.py --bin-dir $(BUILD)/bench --pythonpath $(BUILD)/python $(BENCH_ARGS)

# Regenerates the indicator catalogue docs/indicators.md from the registry
# (a test fails while the committed file differs from it).
catalogue: build
	@PYTHONPATH=$(BUILD)/python $(PYTHON) tools/indicator_catalogue.py docs/indicators.md

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DPython3_EXECUTABLE=$(PYTHON) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# The fuzz targets of fuzz/ (libFuzzer with ASan and UBSan, a clang build of its own), each
# run for FUZZ_SECONDS; the corpus stays in build-fuzz/corpus. Not part of test or CI.
FUZZ_SECONDS ?= 45
FUZZ_TARGETS ?=
fuzz:
	@bash tools/install-deps.sh --fuzz
	@CC=clang-14 CXX=clang++-14 cmake -S fuzz -B build-fuzz -G Ninja >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@PYTHON=$(PYTHON) bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)
