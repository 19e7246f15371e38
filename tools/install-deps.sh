#!/usr/bin/env bash
# Installs the build and test tools a fresh machine of this kind may lack;
# with --fuzz, also clang and its libFuzzer and sanitizer runtimes (make fuzz).
set -euo pipefail
need=()
if [ "${1:-}" = --fuzz ]; then
  command -v clang++-14 >/dev/null || need+=(clang-14)
  ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
    need+=(libclang-rt-14-dev)
fi
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# Shortest round-trip digits of doubles (used header-only, nothing at run time).
[ -f /usr/include/fmt/format-inl.h ] || need+=(libfmt-dev)
# The Python module is built for and tested under Debian's interpreter.
py=/usr/bin/python3
[ -x "$py" ] || need+=(python3)
[ -x "$py" ] && "$py" -c 'import sysconfig, os, sys; sys.exit(not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")))' 2>/dev/null || need+=(python3-dev)
[ -x "$py" ] && "$py" -c 'import pytest' 2>/dev/null || need+=(python3-pytest)
[ -x "$py" ] && "$py" -c 'import numpy' 2>/dev/null || need+=(python3-numpy)
# pip install . works offline with Debian's setuptools and wheel, in a venv.
[ -x "$py" ] && "$py" -c 'import setuptools, wheel, ensurepip' 2>/dev/null || need+=(python3-setuptools python3-wheel python3-venv python3-pip)
# Optional at run time, used by the tests: pandas (DataFrames of backtest() results).
[ -x "$py" ] && "$py" -c 'import pandas' 2>/dev/null || need+=(python3-pandas)
# Optional at run time, used by the tests: Dask's distributed scheduler (sweeps on a cluster).
[ -x "$py" ] && "$py" -c 'import dask.distributed' 2>/dev/null || need+=(python3-distributed python3-dask)
# The HTML report: its charting library comes from the npm registry at build time, and its
# test opens the page in a headless Chromium.
command -v npm >/dev/null || need+=(npm)
command -v chromium >/dev/null || need+=(chromium)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
