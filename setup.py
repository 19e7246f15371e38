"""Builds the package with the project's CMake build.

    pip install --no-build-isolation .     # offline, with Debian's setuptools and wheel
    pip wheel --no-build-isolation .

The extension modules _ostrel_backtest, _indicators and _results are built by
CMake (Release, without tests) for the interpreter running the build and copied
into the package, with the charting library of the HTML report (js/, fetched
with npm by the build) when npm is available. OSTREL_BUILD_DIR names a CMake build directory to build in (and
reuse), instead of a fresh one under build-pip/. The version is the module's
__version__, read from its source, the one place it is written.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent
MODULES = ["_ostrel_backtest", "_indicators", "_results"]


def version():
    source = (ROOT / "host" / "src" / "module.cpp").read_text()
    return re.search(r'"__version__", PyUnicode_FromString\("([^"]+)"\)', source).group(1)


class CMakeBuild(build_ext):
    def run(self):
        build_dir = pathlib.Path(os.environ.get("OSTREL_BUILD_DIR")
                                 or pathlib.Path(self.build_temp).resolve() / "cmake")
        if not (build_dir / "CMakeCache.txt").exists():
            subprocess.check_call(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
                                   "-DCMAKE_BUILD_TYPE=Release", "-DOSTREL_BUILD_TESTS=OFF",
                                   f"-DPython3_EXECUTABLE={sys.executable}"])
        jobs = str(os.cpu_count() or 1)
        subprocess.check_call(["cmake", "--build", str(build_dir), "-j", jobs, "--target", *MODULES])
        package = build_dir / "python" / "ostrel_backtest"
        if shutil.which("npm"):
            subprocess.check_call(["cmake", "--build", str(build_dir), "--target",
                                   "ostrel_report_js"])
            target = pathlib.Path(self.get_ext_fullpath(self.extensions[0].name)).parent / "js"
            shutil.copytree(package / "js", target, dirs_exist_ok=True)
        for ext in self.extensions:
            name = ext.name.rsplit(".", 1)[1]
            built = next(package.glob(f"{name}.*.so"))
            target = pathlib.Path(self.get_ext_fullpath(ext.name))
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(built, target)


setup(
    version=version(),
    packages=["ostrel_backtest"],
    package_dir={"": "host/python"},
    package_data={"ostrel_backtest": ["*.pyi", "py.typed"]},
    ext_modules=[Extension(f"ostrel_backtest.{m}", sources=[]) for m in MODULES],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-pip"}},
    zip_safe=False,
)
