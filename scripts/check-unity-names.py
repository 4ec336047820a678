#!/usr/bin/env python3
"""Fails when two source files of one library give the same name internal linkage.

The application and toolkit compile in batches of files (the unity build): two files that each
keep a `namespace { QString text(...); }` would meet in one batch, and either not compile or,
worse, one file's call would quietly pick the other file's overload. Files that open a namespace
for the rest of themselves (`using namespace X;` at file level) compile alone and are skipped.
Test sources are batched whatever they open, so for them every name declared outside a named
namespace counts, and two tests may not share one.
"""
import collections
import pathlib
import re
import sys

LIBRARIES = [['app', 'http', 'generated'], ['toolkit'], ['fake/lib'], ['host/linux']]
# Test programs batch their tst_*.cpp sources (tests/CMakeLists.txt), except the walk and those
# that need a real display.
TESTS = 'tests'
LIBRARIES.append([TESTS])

DECLARATION = re.compile(
    r'^(?:template\s*<[^>]*>\s*)?(?:(?:static|inline|constexpr|const|extern)\s+)*'
    r'(?:struct|class|enum(?:\s+class)?)\s+(\w+)|'
    r'^using\s+(\w+)\s*=|'
    r'^(?:template\s*<[^>]*>\s*)?(?:(?:static|inline|constexpr|const|constinit)\s+)*'
    r'[\w:<>,\*&\s]+?[\s\*&](\w+)\s*(?:\(|=|\{|\[|;)')


def file_local_names(path, test=False):
    text = path.read_text(errors='replace')
    if not test and re.search(r'^using namespace ', text, re.M):
        return set()
    names, depth, anonymous_at, named = set(), 0, None, 0
    for line in text.splitlines():
        s = line.strip()
        if anonymous_at is None and re.match(r'^namespace\s*\{', s):
            anonymous_at = depth
        elif depth == 0 and re.match(r'^namespace\s+[\w:]+\s*\{', s):
            named += 1
        elif ((anonymous_at is not None and depth == anonymous_at + 1)
              or (test and depth == 0)) and not line.startswith((' ', '\t', '}', '/', '#')) \
                and not (test and s.startswith('using ')) and not re.match(r'^template\s*<.*>$', s):
            m = DECLARATION.match(s)
            if m:
                names.add(next(g for g in m.groups() if g))
        depth += s.count('{') - s.count('}')
        if anonymous_at is not None and depth <= anonymous_at:
            anonymous_at = None
    return names


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    clashes = 0
    for library in LIBRARIES:
        owners = collections.defaultdict(list)
        for folder in library:
            test = folder == TESTS
            for path in sorted((root / folder).rglob('tst_*.cpp' if test else '*.cpp')):
                if test and ('/xvfb/' in str(path) or path.name == 'tst_route_walk.cpp'):
                    continue
                for name in file_local_names(path, test):
                    owners[name].append(str(path.relative_to(root)))
        for name, files in sorted(owners.items()):
            if len(files) > 1:
                clashes += 1
                print(f"file-local name '{name}' in several files of one batched library: {' '.join(files)}")
    if clashes:
        print("Give each a name of its own (the unity build puts these files side by side).")
    return 1 if clashes else 0


if __name__ == '__main__':
    sys.exit(main())
