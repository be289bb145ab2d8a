#!/usr/bin/env bash
# Checks the include graph of src/ against the layers: a file includes only its own folder and
# the folders below it. Prints every include that points upwards and fails when there is one.
#
#   editor                        (the main component, its bars and dialogs)
#   pages, arrangements           (components; neither includes the editor or the other)
#   plugin                        (processor and engine)
#   midi                          (ports, framing, detection, transfer)
#   model                         (banks, records, texts)
#   widgets stand beside the pages: they never include the engine or an owner; the menus and
#   their looks are widgets.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders it must not include
rules=(
    "model:midi plugin editor widgets arrangements pages"
    "midi:plugin editor widgets arrangements pages"
    "widgets:plugin editor pages arrangements"
    "pages:editor arrangements"
    "arrangements:editor pages"
)

found=0

for rule in "${rules[@]}"; do
    folder="${rule%%:*}"
    [ -d "src/$folder" ] || continue

    for above in ${rule#*:}; do
        while IFS= read -r line; do
            [ -n "$line" ] || continue
            echo "layers: $line  ($folder must not include $above)"
            found=$((found + 1))
        done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$above/" "src/$folder" || true)
    done
done

# Window pieces (menus and their looks) stand beside the widgets, never in the data layers.
for folder in model midi; do
    [ -d "src/$folder" ] || continue

    while IFS= read -r line; do
        [ -n "$line" ] || continue
        echo "layers: $line  ($folder must not hold a menu or a look)"
        found=$((found + 1))
    done < <(grep -rnE "juce::(PopupMenu|LookAndFeel)" "src/$folder" || true)
done

if [ "$found" -ne 0 ]; then
    echo "layers: $found include(s) against the layers"
    exit 1
fi

echo "layers: no include against the layers"
