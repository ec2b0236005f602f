#!/bin/sh
# Arrows point down only. Each folder may include from the folders listed for it: the
# families (generators, filters, painters, formula) never include each other, nothing
# includes qt/ or cli/ but they themselves (and the desktop tests qt/), and no Qt header
# is included outside qt/ and the desktop tests. Prints every include that breaks the
# table and fails; run from the project's folder, or give another one.
cd "${1:-.}" || exit 2

below_families="panels random document platform"
families="generators filters painters formula"
allowed() {
  case $1 in
    platform) echo "platform" ;;
    document) echo "document platform" ;;
    random) echo "random document platform" ;;
    panels) echo "panels random document platform" ;;
    generators | filters | painters | formula) echo "$1 $below_families" ;;
    app) echo "app $families $below_families" ;;
    qt | cli) echo "$1 app $families $below_families" ;;
    bench | fuzz) echo "app $families $below_families" ;;
    tests) echo "support app $families $below_families" ;;
    tests/gui) echo "tests qt app $families $below_families" ;;
    *) echo "" ;;
  esac
}

# The folder of the table a file belongs to.
folder_of() {
  case $1 in
    src/*) dir=${1#src/}; echo "${dir%%/*}" ;;
    tests/gui/*) echo "tests/gui" ;;
    tests/*) echo "tests" ;;
    *) echo "${1%%/*}" ;;
  esac
}

status=0
for file in $(find src bench fuzz tests -path tests/data -prune -o \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null | LC_ALL=C sort); do
  from=$(folder_of "$file")
  ok=" $(allowed "$from") "
  for to in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\/.*/\1/p' "$file" | LC_ALL=C sort -u); do
    case $ok in
      *" $to "*) ;;
      *) echo "$file: includes $to/ (from $from/ only: $(allowed "$from"))"; status=1 ;;
    esac
  done
  case $from in
    qt | tests/gui) ;;
    *)
      if grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
        echo "$file: includes a Qt header"
        status=1
      fi
      ;;
  esac
done
exit $status
