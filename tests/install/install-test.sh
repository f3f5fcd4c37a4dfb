#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs from another folder.
#
#   install-test.sh CMAKE BUILD SOURCE WITH_GAME files    what the install puts where; the tool and
#                                                         the game run from elsewhere
#   install-test.sh CMAKE BUILD SOURCE WITH_GAME puzzles  the installed game reads the installed
#                                                         puzzle files (exit 77, skipped, while the
#                                                         game has no --check-puzzles)
#
# WITH_GAME is ON when the build has the game (no RG_CORE_ONLY). Every failure is one line on
# standard error and exit status 1.
set -euo pipefail

cmake=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
with_game=$4
mode=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"

fail() {
    echo "install-test: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 1 "$scratch/install.log")"

share=$prefix/share/rautengitter
puzzles=(leicht.rgt mittel.rgt schwer.rgt extrem.rgt)
# The tool and the game are run from a folder that holds nothing of theirs.
cd "$elsewhere"

check_files() {
    [[ -x $prefix/bin/rautengitter-tool ]] || fail "bin/rautengitter-tool missing"
    for name in "${puzzles[@]}"; do
        cmp -s "$source/data/$name" "$share/$name" || fail "share/rautengitter/$name missing or not the shipped file"
    done
    [[ $with_game == ON ]] || return 0

    [[ -x $prefix/bin/rautengitter ]] || fail "bin/rautengitter missing"
    for page in index.htm Übersicht.htm Erklärung.htm; do
        cmp -s "$source/data/help/$page" "$share/help/$page" || fail "share/rautengitter/help/$page missing or not the shipped page"
    done
    local desktop=$prefix/share/applications/rautengitter.desktop
    [[ -f $desktop ]] || fail "share/applications/rautengitter.desktop missing"
    for line in '[Desktop Entry]' 'Type=Application' 'Name=Rautengitter' 'Exec=rautengitter' \
        'Icon=rautengitter' 'Terminal=false' 'Categories=Game;LogicGame;'; do
        grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line '$line'"
    done
    grep -qx 'Comment=..*' "$desktop" || fail "the desktop entry has no comment"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate rejects the desktop entry"
    fi

    local svg=$prefix/share/icons/hicolor/scalable/apps/rautengitter.svg
    local png=$prefix/share/icons/hicolor/256x256/apps/rautengitter.png
    grep -q '<svg' "$svg" 2>/dev/null || fail "the scalable icon is missing or no SVG"
    # A PNG starts with its signature and the IHDR chunk: width and height at bytes 16..23.
    [[ -f $png ]] || fail "the 256x256 icon is missing"
    [[ $(od -An -tx1 -N8 "$png" | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the 256x256 icon is no PNG"
    [[ $(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //;s/ $//') == '0 0 1 0 0 0 1 0' ]] ||
        fail "the PNG icon is not 256 x 256"
}

check_tool() {
    local tool=$prefix/bin/rautengitter-tool
    local shown
    shown=$("$tool" show "$share/leicht.rgt" 0) || fail "the installed tool cannot show the installed leicht.rgt"
    grep -qx 'rule: ok' <<<"$shown" || fail "the installed leicht.rgt slot 0 breaks the rules"
    local clues
    clues=$(sed -n 's/^clues: //p' <<<"$shown")
    [[ $clues =~ ^[0-9]+$ && $clues -gt 0 ]] || fail "the installed leicht.rgt slot 0 holds no clues"

    # A write from here: the clues exported and imported into a board file of this folder.
    local line
    line=$("$tool" export "$share/leicht.rgt" 0) || fail "the installed tool cannot export"
    "$tool" import "$line" -o eigene.rgt 2 || fail "the installed tool cannot write eigene.rgt here"
    [[ $(wc -c <eigene.rgt) -eq 48729 ]] || fail "eigene.rgt is not a whole board file"
    [[ $("$tool" show eigene.rgt 2 | sed -n 's/^clues: //p') == "$clues" ]] ||
        fail "eigene.rgt does not hold the clues of leicht.rgt slot 0"
}

check_game_starts() {
    [[ $with_game == ON ]] || return 0
    local game=$prefix/bin/rautengitter out
    # Without --dir the game makes and uses the per-user data folder.
    out=$(env -u XDG_DATA_HOME HOME="$scratch/home" QT_QPA_PLATFORM=offscreen \
        timeout 60 "$game" --measure-startup) || fail "the installed game did not start and quit (status $?)"
    [[ $out =~ ^first\ frame\ after\ [0-9]+\ ms$ ]] || fail "the installed game printed '$out'"
    [[ -d $scratch/home/.local/share/rautengitter ]] ||
        fail "the installed game did not make ~/.local/share/rautengitter"

    out=$(QT_QPA_PLATFORM=offscreen timeout 60 "$game" --dir "$scratch/eigene" --measure-startup) ||
        fail "the installed game did not start with --dir (status $?)"
    [[ $out =~ ^first\ frame\ after\ [0-9]+\ ms$ ]] || fail "the installed game printed '$out' with --dir"
    [[ -d $scratch/eigene ]] || fail "the installed game did not make the folder given with --dir"
}

# The installed game names the puzzle files it reads and their clue counts:
# every one must be the installed copy, with the clues the tool counts there.
check_game_puzzles() {
    [[ $with_game == ON ]] || { echo "install-test: no game in this build" >&2; exit 77; }
    local game=$prefix/bin/rautengitter
    if ! QT_QPA_PLATFORM=offscreen "$game" --help | grep -q -- '--check-puzzles'; then
        echo "install-test: the game has no --check-puzzles yet; cannot ask it where it reads its puzzles" >&2
        exit 77
    fi
    local out
    out=$(QT_QPA_PLATFORM=offscreen timeout 60 "$game" --dir "$scratch/leer" --check-puzzles) ||
        fail "the installed game did not find its puzzle files (status $?)"
    local real_share
    real_share=$(cd "$share" && pwd -P)
    for name in "${puzzles[@]}"; do
        local line
        line=$(grep -F "$name: " <<<"$out") || fail "the installed game did not report $name"
        [[ $line == "$name: $real_share/$name: clues "* ]] ||
            fail "the installed game does not read the installed $name: $line"
        local expected="$name: $real_share/$name: clues"
        for slot in 0 1 2 3; do
            local shown
            shown=$("$prefix/bin/rautengitter-tool" show "$share/$name" "$slot") ||
                fail "the installed tool cannot show share/rautengitter/$name slot $slot"
            expected+=" $(sed -n 's/^clues: //p' <<<"$shown")"
        done
        [[ $line == "$expected" ]] || fail "expected '$expected', the installed game printed '$line'"
    done
}

case $mode in
files)
    check_files
    check_tool
    check_game_starts
    ;;
puzzles)
    check_game_puzzles
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac
