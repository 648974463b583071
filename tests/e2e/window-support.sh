# What the end-to-end tests in a real SDL window share: the run inside a
# fresh Xvfb server, the window found by its title, and reading pixels and
# bytes. Sourced by a test script after it has set `test_name`.

fail() { echo "${test_name:-window test}: $*" >&2; exit 1; }

# Runs the calling script again inside its own Xvfb server (24-bit, larger
# than the window), unless it already runs in one. Call with "$0" "$@".
run_in_xvfb() {
  [ -n "${VLM2_IN_XVFB:-}" ] && return 0
  command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env VLM2_IN_XVFB=1 "$@"
}

# The visible window titled "vlm2", waiting up to 20 seconds; empty when none.
vlm2_window() { timeout 20 xdotool search --sync --onlyvisible --name '^vlm2$' | head -1 || true; }

# The colour of pixel ($2, $3) of picture $1, as ImageMagick prints it.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# The same as six hex digits, RRGGBB.
hex_pixel() { local h; h=$(convert "$1" -format "%[hex:p{$2,$3}]" info:); echo "${h:0:6}"; }
# Byte $2 of file $1, in decimal.
byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }
# A 6-bit DAC value as the display's 8-bit one.
dac8() { echo $(( ($1 << 2) | ($1 >> 4) )); }
