# SPDX-License-Identifier: MIT
# The calculator typed at the console, through the line editor.
zt_fuzzer(fuzz_zonark_keys zonark_console zonark_geodesy)
