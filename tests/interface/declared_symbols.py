#!/usr/bin/env python3
"""Writes a program that references every symbol the installed headers declare.

Reads clang's JSON AST of a translation unit that includes every installed public
header, collects each function and variable those headers declare that a caller
may reach and that the headers do not define themselves, and writes a C++ source
that takes the address of each through its mangled name. Linking that source
against the library fails, naming the header and line, for any that is not
defined or not exported.

Exempt: what the headers define (inline functions, bodies in the class or later
in a header), pure virtual, deleted and defaulted functions, implicit members,
templates (their code is in the headers), private members, anything with internal
linkage.
"""
import json
import os
import re
import sys

FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl",
                  "CXXDestructorDecl", "CXXConversionDecl"}
RECORD_KINDS = {"CXXRecordDecl"}
SCOPE_KINDS = {"NamespaceDecl", "LinkageSpecDecl", "TranslationUnitDecl"}
# Their members come from the headers as code; nothing to link.
TEMPLATE_KINDS = {"ClassTemplateDecl", "FunctionTemplateDecl",
                  "ClassTemplatePartialSpecializationDecl",
                  "ClassTemplateSpecializationDecl", "VarTemplateDecl",
                  "TypeAliasTemplateDecl"}


class Locator:
    """Clang writes a location's file only when it changes: follow it in order."""

    def __init__(self):
        self.file = None
        self.line = None

    def _point(self, loc):
        # A location inside a macro carries both places; the expansion is the header
        # that declares the thing.
        if "expansionLoc" in loc:
            self._point(loc.get("spellingLoc", {}))
            self._point(loc["expansionLoc"])
            return
        if "file" in loc:
            self.file = loc["file"]
        if "line" in loc:
            self.line = loc["line"]

    def visit(self, node):
        """Advances over a node's own locations; answers (file, line) of its name."""
        self._point(node.get("loc", {}))
        where = (self.file, self.line)
        rng = node.get("range", {})
        self._point(rng.get("begin", {}))
        self._point(rng.get("end", {}))
        return where

    def skip(self, node):
        """Advances over a whole subtree that is not inspected."""
        stack = [node]
        while stack:
            n = stack.pop()
            self.visit(n)
            stack.extend(reversed(n.get("inner", [])))


def has_body(node):
    return any(c.get("kind") == "CompoundStmt" or c.get("kind") == "CXXTryStmt"
               for c in node.get("inner", []))


def is_exempt_function(node):
    return (node.get("isImplicit") or node.get("inline") or node.get("pure")
            or node.get("explicitlyDeleted") or node.get("explicitlyDefaulted")
            or node.get("constexpr")
            or node.get("storageClass") == "static" and node.get("kind") == "FunctionDecl"
            or has_body(node))


def is_exempt_variable(node, in_class):
    if node.get("inline") or node.get("constexpr") or node.get("isImplicit"):
        return True
    if node.get("init") is not None:
        return True
    if in_class:
        return node.get("storageClass") != "static"
    return node.get("storageClass") != "extern"


class Collector:
    def __init__(self, header_root):
        self.root = header_root
        self.locator = Locator()
        self.found = []
        # Functions a header defines after declaring them (inline out of the class).
        self.defined = set()
        self._ours = {}

    def ours(self, file):
        if file is None:
            return False
        if file not in self._ours:
            self._ours[file] = os.path.realpath(file).startswith(self.root)
        return self._ours[file]

    def walk(self, node, in_class=False, reachable=True):
        # Members carry no access of their own: it is that of the last access specifier,
        # or the default of the class key.
        access = "private" if in_class and node.get("tagUsed") == "class" else "public"
        abstract = in_class and node.get("definitionData", {}).get("isAbstract", False)
        for child in node.get("inner", []):
            if child.get("kind") == "AccessSpecDecl":
                access = child.get("access", access)
            self.visit(child, in_class, reachable and access != "private", abstract)

    def visit(self, child, in_class, visible, abstract=False):
        locator = self.locator
        kind = child.get("kind")
        if kind in TEMPLATE_KINDS:
            locator.skip(child)
            return
        file, line = locator.visit(child)
        ours = self.ours(file)
        if kind in FUNCTION_KINDS:
            name = child.get("mangledName")
            if name and is_exempt_function(child):
                self.defined.add(name)
            elif ours and visible and name:
                if kind == "CXXConstructorDecl" and abstract:
                    # An abstract class is only ever constructed as the base of another:
                    # callers need its base-object constructor, and clang emits no other.
                    name = re.sub(r"C1(?=E)", "C2", name, count=1)
                self.found.append(("F", name, file, line))
            # Its body and parameters are not declarations of the interface.
            for c in child.get("inner", []):
                locator.skip(c)
        elif kind == "VarDecl":
            if (ours and visible and not is_exempt_variable(child, in_class)
                    and "mangledName" in child):
                self.found.append(("V", child["mangledName"], file, line))
            for c in child.get("inner", []):
                locator.skip(c)
        elif kind in RECORD_KINDS:
            self.walk(child, True, visible)
        elif kind == "FriendDecl":
            # A friend function declared here is a function of the enclosing scope: a
            # caller reaches it whatever the section it is declared in.
            self.walk(child, False, True)
        elif kind == "NamespaceDecl" and not child.get("name"):
            locator.skip(child)
        elif kind in SCOPE_KINDS:
            self.walk(child, False, visible)
        else:
            locator.skip(child)

    def symbols(self):
        """(kind, mangled name, header, line) of each symbol to link, once each."""
        seen = set(self.defined)
        for entry in self.found:
            if entry[1] not in seen:
                seen.add(entry[1])
                yield entry


def write_source(symbols, root, out):
    """One function a symbol, its line mapped to the declaration, so that the linker
    names the header and line of each that is missing."""
    out.write("// Generated: references every symbol the installed headers declare.\n")
    count = 0
    for kind, name, file, line in symbols:
        header = os.path.relpath(os.path.realpath(file), os.path.dirname(root.rstrip(os.sep)))
        if kind == "F":
            decl = f'extern "C" void zoge_sym_{count}() __asm__("{name}");'
        else:
            decl = f'extern "C" char zoge_sym_{count} __asm__("{name}");'
        out.write(f"{decl}\n#line {line} \"{header}\"\n"
                  f"const void* zoge_ref_{count}() {{ return (const void*)&zoge_sym_{count}; }}\n")
        count += 1
    out.write('#line 1 "link_check_main.cpp"\n')
    out.write("typedef const void* (*ZogeRef)();\n")
    out.write("static const ZogeRef zoge_refs[] = {\n")
    for i in range(count):
        out.write(f"    zoge_ref_{i},\n")
    out.write("    0};\n")
    out.write("int main() {\n"
              "    int missing = 0;\n"
              "    for (const ZogeRef* r = zoge_refs; *r; ++r) missing += (*r)() == 0;\n"
              "    return missing != 0;\n"
              "}\n")
    return count


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: declared_symbols.py AST.json HEADER_ROOT OUT.cpp")
    with open(sys.argv[1], encoding="utf-8") as f:
        tree = json.load(f)
    root = os.path.realpath(sys.argv[2]) + os.sep
    collector = Collector(root)
    collector.walk(tree)
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        count = write_source(collector.symbols(), root, out)
    print(f"{count} declared symbols to link")
    if count == 0:
        sys.exit("no declared symbol found: the headers were not read")


if __name__ == "__main__":
    main()
