#!/usr/bin/env python3
"""Puts the source files of one library or program into unity batches (the
UNITY_GROUP of CMake's unity builds) that compile as one file each.

Usage: unity_batches.py <batch size> <source>...
Prints one line per source, "<batch> <source>", in the order the target
should list them; batch "-" compiles the file on its own.

In one batch, a file sees every name the files before it declare. Two files
share a batch only when neither declares at file scope (an unnamed namespace,
a static helper, a macro, a type) a word the other one uses in its code
(comments and literals name nothing), so that no name is defined twice and no
call becomes ambiguous. A file with a using-directive would bring its
namespace into the files after it: it comes after the files without one, and
only files with the same directives share its batch. Two files that declare
the same alias for the same type (`using TNames = std::vector<std::string>;`
on one line) may share a batch: C++ allows the alias again. The names come
from the layout (declarations start at column 0, as clang-format lays them
out). A name declared in a header that one file includes is not seen: when
another file of the batch declares it too, the build fails with a
redefinition or an ambiguous call, so give file-local helpers names no
project header uses. A file that includes a header whose macros would leak
into the files after it (Xlib's None, Bool, Status and KeyCode) compiles on
its own.
"""

import re
import sys

MACRO_DEFINITION = re.compile(r"^#\s*define\s+([A-Za-z_]\w*)")
TYPE_DECLARATION = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|enum(?:\s+class)?|union)\s+([A-Za-z_]\w*)")
ALIAS_DECLARATION = re.compile(r"^using\s+([A-Za-z_]\w*)\s*=(.*)$")
USING_NAMESPACE = re.compile(r"^using\s+namespace\s+(?!std\b)([\w:]+)")
DECLARED_NAME = re.compile(r"^[A-Za-z_][\w<>:,\s\*&]*?\b([A-Za-z_]\w*)\s*(?:\(|=|\[|;|\{)")
NOT_A_DECLARATION = re.compile(r"^(?:namespace|using\s+namespace|extern|return|TEST|TYPED_TEST|INSTANTIATE|"
                               r"BENCHMARK|IMPLEMENT_|DECLARE_|REGISTER_)")
WORD = re.compile(r"[A-Za-z_]\w*")
LEAKING_INCLUDE = re.compile(r"^#\s*include\s*<(?:X11/|SDL_syswm\.h)")
# Comments, and string and character literals (raw strings too).
NOT_CODE = re.compile(r"""(?<!\w)(?:u8|u|U|L)?R"([^()\\\s]{0,16})\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|"""
                      r"""'(?:\\.|[^'\\\n])*'|//[^\n]*|/\*(?:.|\n)*?\*/""")


class Source:
    def __init__(self, path):
        self.path = path
        self.declared = set()
        # Alias name -> the type it names, for aliases written on one line.
        self.aliases = {}
        self.directives = frozenset()
        with open(path, encoding="utf-8", errors="replace") as text:
            lines = text.readlines()
        self.words = set(WORD.findall(NOT_CODE.sub(" ", "".join(lines))))
        self.alone = any(LEAKING_INCLUDE.match(line) for line in lines)
        for line in lines:
            self.read_declaration(line)

    def read_declaration(self, line):
        alias = ALIAS_DECLARATION.match(line)
        if alias:
            self.declared.add(alias.group(1))
            if alias.group(2).rstrip().endswith(";"):
                self.aliases[alias.group(1)] = re.sub(r"\s+", "", alias.group(2))
            return
        for pattern in (MACRO_DEFINITION, TYPE_DECLARATION):
            match = pattern.match(line)
            if match:
                self.declared.add(match.group(1))
                return
        directive = USING_NAMESPACE.match(line)
        if directive:
            self.directives |= {directive.group(1)}
        elif line[:1].isalpha() and not NOT_A_DECLARATION.match(line):
            head = re.split(r"[(={;\[]", line, maxsplit=1)[0].rstrip()
            match = DECLARED_NAME.match(line)
            # A member defined out of its class (CName::Method) adds no name.
            if match and not re.search(r"::\s*" + match.group(1) + "$", head):
                self.declared.add(match.group(1))

    def fits_with(self, other):
        shared = (self.declared & other.words) | (other.declared & self.words)
        return all(self.same_alias(other, name) for name in shared)

    def same_alias(self, other, name):
        return name in self.aliases and self.aliases[name] == other.aliases.get(name)


class Batch:
    def __init__(self):
        self.sources = []
        self.directives = frozenset()

    def takes(self, source, size):
        if len(self.sources) >= size or source.alone or any(member.alone for member in self.sources):
            return False
        if source.directives and self.directives and source.directives != self.directives:
            return False
        return all(source.fits_with(member) for member in self.sources)

    def add(self, source):
        self.sources.append(source)
        self.directives = self.directives or source.directives

    def ordered(self):
        return [s for s in self.sources if not s.directives] + [s for s in self.sources if s.directives]


def main():
    size = int(sys.argv[1])
    sources = [Source(path) for path in sys.argv[2:]]
    batches = []
    for source in sources:
        for batch in batches:
            if batch.takes(source, size):
                batch.add(source)
                break
        else:
            batch = Batch()
            batch.add(source)
            batches.append(batch)
    for number, batch in enumerate(batches):
        label = str(number) if len(batch.sources) > 1 else "-"
        for source in batch.ordered():
            print(label, source.path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
