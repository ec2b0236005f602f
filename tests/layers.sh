#!/bin/sh
# Arrows point down only. Each folder may include from the folders listed for it: the
# families (generators, filters, painters, formula) never include each other, nothing
# includes qt/ or cli/ but they themselves (and the desktop tests qt/), and no Qt header
# is included outside qt/ and the desktop tests. Prints every include that breaks the
# table and fails; run from the project's folder, or give another one.
cd "${1:-.}" || exit 2

find src bench fuzz tests -path tests/data -prune -o \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null |
  LC_ALL=C sort | xargs awk '
BEGIN {
  below = "panels random document platform"
  families = "generators filters painters formula"
  allowed["platform"] = "platform"
  allowed["document"] = "document platform"
  allowed["random"] = "random document platform"
  allowed["panels"] = below
  allowed["generators"] = "generators " below
  allowed["filters"] = "filters " below
  allowed["painters"] = "painters " below
  allowed["formula"] = "formula " below
  allowed["app"] = "app " families " " below
  allowed["qt"] = "qt app " families " " below
  allowed["cli"] = "cli app " families " " below
  allowed["bench"] = "app " families " " below
  allowed["fuzz"] = allowed["bench"]
  allowed["tests"] = "support " allowed["bench"]
  allowed["tests/gui"] = "tests qt " allowed["bench"]
  status = 0
}
FNR == 1 {
  n = split(FILENAME, part, "/")
  if (part[1] == "src") from = part[2]
  else if (part[1] == "tests" && part[2] == "gui") from = "tests/gui"
  else from = part[1]
  ok = " " allowed[from] " "
  qtAllowed = from == "qt" || from == "tests/gui"
}
/^[ \t]*#[ \t]*include[ \t]*"[^"\/]*\// {
  to = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", to)
  sub(/\/.*/, "", to)
  if (index(ok, " " to " ") == 0 && !((FILENAME, to) in seen)) {
    seen[FILENAME, to] = 1
    print FILENAME ": includes " to "/ (from " from "/ only: " allowed[from] ")"
    status = 1
  }
}
/^[ \t]*#[ \t]*include[ \t]*<Q/ {
  if (!qtAllowed && !(FILENAME in qtSeen)) {
    qtSeen[FILENAME] = 1
    print FILENAME ": includes a Qt header"
    status = 1
  }
}
END { exit status }'
