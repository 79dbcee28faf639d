# The start-up measure still runs: one round prints a row of times for the launcher and one
# for the bare Allegro start, and the difference of their medians. How fast either one is
# is never judged here: the machine running the tests is shared and busy.
#   bash startupTime.sh MEASURE_SCRIPT BUILD_DIR
source "$(dirname "$0")/../testLib.bash"
MEASURE=${1:?the start-up script}
BUILD_DIR=${2:?build folder}
require_file "$MEASURE"
require_tools Xvfb

bash "$MEASURE" "$BUILD_DIR" 1 >"$WORK/out" 2>"$WORK/err"
rc=$?
check "one round ends with status 0 (rc $rc; $(cat "$WORK/err"))" [ "$rc" -eq 0 ]

ms='[0-9]+\.[0-9]'
all_same() { [ -n "$1" ] && [ "$1" = "$2" ] && [ "$2" = "$3" ]; }
# row LABEL: the three figures of the table row that starts with LABEL, or nothing.
row() { sed -nE "s/^\| $1 \| ($ms) \| ($ms) \| ($ms) \|$/\1 \2 \3/p" "$WORK/out"; }
launcher_row='`gamehost` \(the title\)'
bare_row='bare Allegro start \(`bare-allegro-start`\)'
for label in "$launcher_row" "$bare_row"; do
    read -r low middle high <<<"$(row "$label")"
    check "a row of three times for $label in: $(cat "$WORK/out")" [ -n "${high:-}" ]
    # A single round is its own minimum, median and maximum.
    check "one round: min = median = max for $label ($low, $middle, $high)" all_same "${low:-}" "${middle:-}" "${high:-}"
done
launcher=$(row "$launcher_row" | cut -d' ' -f2)
bare=$(row "$bare_row" | cut -d' ' -f2)
difference=$(sed -nE "s/^\| difference of the medians \| \| (-?$ms) \| \|$/\1/p" "$WORK/out")
check "the difference of the medians is in the table" [ -n "$difference" ]
expected=$(awk -v a="${launcher:-0}" -v b="${bare:-0}" 'BEGIN { printf "%.1f", a - b }')
check "the difference is launcher - bare ($launcher - $bare = $expected, printed $difference)" \
    [ "$difference" = "$expected" ]
check "the table says how many rounds it took" grep -q '(1 round)' "$WORK/out"
check "no base build, no row for one" bash -c "! grep -q '^| \\\`gamehost\\\` of ' '$WORK/out'"

# With a base build (here the same one) its launcher takes its turn too, in a row of its own.
bash "$MEASURE" "$BUILD_DIR" 1 "$BUILD_DIR" >"$WORK/out" 2>"$WORK/err"
rc=$?
check "one round with a base build ends with status 0 (rc $rc; $(cat "$WORK/err"))" [ "$rc" -eq 0 ]
base=$(cd "$BUILD_DIR" && pwd)
base_row="\`gamehost\` of ${base//\//\\/}"  # the folder's slashes escaped for row's sed
read -r low middle high <<<"$(row "$base_row")"
check "a row of three times for the base build in: $(cat "$WORK/out")" all_same "${low:-}" "${middle:-}" "${high:-}"
check "and its ratio to the bare start" grep -q "^The median start of $(cd "$BUILD_DIR" && pwd) is [0-9.]*x the bare start's\.$" "$WORK/out"
for label in "$launcher_row" "$bare_row"; do
    check "the other rows are still there: $label" [ -n "$(row "$label")" ]
done
finish
