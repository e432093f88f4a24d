# SPDX-License-Identifier: MIT
"""cmake --install puts the module and its stub where Debian's interpreter
looks under the prefix, and it works from there alone."""

import os
import subprocess
import sys

import pytest

from conftest import SOURCE_DIR


def test_installed_module_imports_from_the_prefix(tmp_path, grid_path):
    build = os.environ.get("TESSERANT_BINARY_DIR")
    folder = os.environ.get("TESSERANT_PYTHON_INSTALL_DIR")
    if not build or not folder:
        pytest.skip("TESSERANT_BINARY_DIR and TESSERANT_PYTHON_INSTALL_DIR name the build")
    install = subprocess.run(["cmake", "--install", build, "--prefix", str(tmp_path),
                              "--component", "python"], capture_output=True, text=True)
    assert install.returncode == 0, install.stderr
    site = tmp_path / folder
    code = ("import tesserant; print(tesserant.__file__); "
            "print(int(tesserant.Grid(%r).transform(-37.8, 144.96).status))" % grid_path)
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                         env=dict(env, PYTHONPATH=str(site)), cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    where, status = run.stdout.split()
    assert where.startswith(str(site)) and status == "0"
    # The signatures for editors beside the module.
    assert (site / "tesserant.pyi").read_text() == (SOURCE_DIR / "python" / "tesserant.pyi").read_text()
