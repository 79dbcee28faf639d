# The plug-in exports exactly one symbol: GetPlugin, a function with C linkage.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAME_SO"

symbols=$(nm -D --defined-only "$GAME_SO")
echo "$symbols"
count=$(printf '%s\n' "$symbols" | grep -c .)
check "exactly one defined dynamic symbol (found $count)" [ "$count" -eq 1 ]
# 'T': defined in the text section; the bare name, not a mangled _Z one, means C linkage.
check "that symbol is GetPlugin in text" grep -qE '^[0-9a-f]+ T GetPlugin$' <<<"$symbols"
finish
