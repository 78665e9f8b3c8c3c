#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the C++ sources with the committed .clang-format, and nothing else
# (the CMake files are not C++). With FILES, formats only those of them that
# are C++; with --check, changes nothing and fails when a file would change.
set -euo pipefail
cd "$(dirname "$0")/.."
check=
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
if [ $# -gt 0 ]; then
    files=$(printf '%s\n' "$@" | grep -E '\.(cpp|h)$' || true)
else
    files=$(git ls-files '*.cpp' '*.h')
fi
[ -n "$files" ] || exit 0
if [ -n "$check" ]; then
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $files
else
    # shellcheck disable=SC2086
    clang-format -i $files
fi
