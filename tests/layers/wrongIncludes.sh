# Each library of the project sees only the headers of the layers below it: the game's
# support below its objects below its world, the datafile check beside support and below
# the world; the host core below the launcher's parts (its files and panels, which do not
# see each other, below the title and the viewer, below the session, below the start-up
# steps); the lab beside the launcher. A header from a layer above, or from a
# program beside, must not even be found. Each case compiles one include with exactly the
# include folders the build gives that library: a header it may use must compile, and the
# others must fail for want of the file (not for any other error).
#
# bash wrongIncludes.sh CXX  LIBRARY DIRS ALLOWED FORBIDDEN... [-- LIBRARY DIRS ...]
# DIRS is the library's include folders, separated by colons.
set -u
CXX=$1
shift
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# compile_include DIRS HEADER: the compiler's messages; status as the compiler's.
compile_include() {
    local dirs=$1 header=$2 args=()
    IFS=: read -r -a folders <<<"$dirs"
    for folder in "${folders[@]}"; do [ -n "$folder" ] && args+=("-I$folder"); done
    printf '#include "%s"\n' "$header" | "$CXX" -std=c++17 -fsyntax-only -x c++ "${args[@]}" - 2>&1
}

cases=0
while [ $# -gt 0 ]; do
    library=$1 dirs=$2 allowed=$3
    shift 3
    if ! out=$(compile_include "$dirs" "$allowed"); then
        fail "$library: its own layer's $allowed does not compile: $out"
    fi
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        out=$(compile_include "$dirs" "$1")
        status=$?
        cases=$((cases + 1))
        if [ "$status" -eq 0 ]; then
            fail "$library can include $1, from a layer it must not see"
        elif ! grep -q "No such file or directory" <<<"$out"; then
            fail "$library: $1 failed for another reason than not being found: $out"
        fi
        shift
    done
    [ $# -gt 0 ] && shift
done
[ "$cases" -gt 0 ] || fail "no case was given"
[ "$failures" -eq 0 ] && echo "every library sees only its own and the lower layers ($cases wrong includes refused)"
[ "$failures" -eq 0 ]
