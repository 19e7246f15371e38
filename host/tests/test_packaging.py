"""pip install and pip wheel from the checkout, offline, into a fresh virtual
environment; the installed package runs the README's quickstart."""

import os
import pathlib
import re
import subprocess
import sys
import venv
import zipfile

import pytest

import ostrel_backtest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def reused_build_dir():
    """The CMake build the tests run from: the package build reuses it rather
    than compiling the engine a second time."""
    build = pathlib.Path(ostrel_backtest.__file__).resolve().parents[2]
    return build if (build / "CMakeCache.txt").exists() else None


def clean_env(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "PYTHONHOME")}
    build = reused_build_dir()
    if build is not None:
        env["OSTREL_BUILD_DIR"] = str(build)
    env.update(extra)
    return env


def pip(python, *args, cwd):
    return subprocess.run([str(python), "-m", "pip", *args, "--no-build-isolation", "--no-index",
                           "--disable-pip-version-check", str(ROOT)],
                          cwd=cwd, env=clean_env(), capture_output=True, text=True)


@pytest.fixture(scope="module")
def environment(tmp_path_factory):
    where = tmp_path_factory.mktemp("venv")
    try:
        venv.create(where / "env", system_site_packages=True, with_pip=True)
    except Exception as e:  # ensurepip missing: python3-venv is not installed
        pytest.skip(f"cannot create a virtual environment: {e}")
    return where, where / "env" / "bin" / "python"


def test_pip_install_offline_runs_the_quickstart(environment):
    where, python = environment
    installed = pip(python, "install", cwd=where)
    assert installed.returncode == 0, installed.stdout + installed.stderr
    quickstart = re.findall(r"```python\n(.*?)```", (ROOT / "README.md").read_text(), re.S)[0]
    ran = subprocess.run([str(python), "-c", quickstart], cwd=where, env=clean_env(),
                         capture_output=True, text=True)
    assert ran.returncode == 0, ran.stderr
    located = subprocess.run([str(python), "-c", "import ostrel_backtest; print(ostrel_backtest.__file__)"],
                             cwd=where, env=clean_env(), capture_output=True, text=True)
    assert "site-packages" in located.stdout
    script = where / "env" / "bin" / "ostrel-backtest"
    version = subprocess.run([str(script), "--version"], env=clean_env(), capture_output=True,
                             text=True)
    assert version.stdout.strip() == ostrel_backtest.__version__


def test_pip_wheel_holds_the_modules_the_stubs_and_the_charting_library(environment, tmp_path):
    where, python = environment
    built = pip(python, "wheel", "--no-deps", "-w", str(tmp_path), cwd=where)
    assert built.returncode == 0, built.stdout + built.stderr
    (wheel,) = tmp_path.glob("ostrel_backtest-*.whl")
    assert f"-{ostrel_backtest.__version__}-" in wheel.name
    names = zipfile.ZipFile(wheel).namelist()
    for member in ("_ostrel_backtest.cpython", "_indicators.cpython", "_results.cpython",
                   "_indicators.pyi", "py.typed", "js/lightweight-charts.standalone.production.js"):
        assert any(member in n for n in names), member
