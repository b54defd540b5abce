#!/bin/sh
# The rooms stand side by side: each builds on engine, common and ui, none includes another
# room's headers, and only app, on top, includes them all. Fails naming every include that
# crosses the line.
# Usage: check_includes.sh SOURCE_DIR (the repository's src folder)
set -eu
src=$1
# What each folder may include besides its own headers.
allowed() {
    case $1 in
    engine) echo "" ;;
    common) echo "" ;;
    ui) echo "engine common" ;;
    app) echo "*" ;;
    *) echo "engine common ui" ;;
    esac
}
# The folder that holds each header, one "name folder" a line.
headers=$(cd "$src" && for h in */*.h; do echo "${h#*/} ${h%%/*}"; done)
status=0
for dir in "$src"/*/; do
    room=$(basename "$dir")
    may=$(allowed "$room")
    [ "$may" = "*" ] && continue
    for file in "$dir"*.h "$dir"*.cpp; do
        [ -e "$file" ] || continue
        for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
            owner=$(echo "$headers" | awk -v h="$(basename "$included")" '$1 == h { print $2 }')
            [ -z "$owner" ] && continue # a generated or system header
            [ "$owner" = "$room" ] && continue
            case " $may " in
            *" $owner "*) ;;
            *)
                echo "${file#"$src"/} includes $included of src/$owner"
                status=1
                ;;
            esac
        done
    done
done
[ $status -eq 0 ] && echo "every room includes only its own headers and engine, common and ui"
exit $status
