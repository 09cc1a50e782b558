#!/usr/bin/env python3
"""Renames the project's own PascalCase functions and methods to camelCase.

Run from anywhere: rename_functions.py [--dry-run] [--no-format] REPO
The names are collected from the tree at run time (see README.md for the rules); string
and character literals are never touched, comments only for compound names.
"""

import argparse
import glob
import collections
import os
import re
import subprocess
import sys
import time

CODE_DIRS = ["src", "tools", "tests", "bench", "fuzz"]
# CMake files may write C++ sources (file(CONFIGURE ... CONTENT [=[...]=]), a compile check's
# program): the C++ in their bracket arguments is read and renamed like a source file's.
CMAKE_DIRS = CODE_DIRS + ["cmake"]
CODE_EXTS = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".cpp.in", ".h.in")  # .in: configured
SKIP_DIRS = {"data", "corpus", "corpora"}

HERE = os.path.dirname(os.path.abspath(__file__))

# Names that something outside our code calls or finds by name.
FIXED_EXCLUDES = {
    "main": "program entry point",
    "WinMain": "program entry point",
    "DllMain": "program entry point",
    "LLVMFuzzerTestOneInput": "fuzzer entry point",
    "LLVMFuzzerInitialize": "fuzzer entry point",
    "LLVMFuzzerCustomMutator": "fuzzer entry point",
    "PrintTo": "GoogleTest finds it by name",
    "SetUp": "GoogleTest fixture override",
    "TearDown": "GoogleTest fixture override",
    "SetUpTestSuite": "GoogleTest fixture override",
    "TearDownTestSuite": "GoogleTest fixture override",
    "SetUpTestCase": "GoogleTest fixture override",
    "TearDownTestCase": "GoogleTest fixture override",
    "TestBody": "GoogleTest override",
}

# Headers whose names are not ours: a name of ours that also appears there is renamed only
# where it is plainly ours (see rewrite()).
EXTERNAL_HEADER_DIRS = [
    "/usr/share/mingw-w64/include",
    "/usr/x86_64-w64-mingw32/include",
    "/usr/include/gtest",
    "/usr/include/gmock",
    "/usr/include/benchmark",
    "/usr/include/CLI",
    "/usr/include/nlohmann",
]
MACRO_HEADER_DIRS = ["/usr/include/sys", "/usr/include/alsa", "/usr/include/sodium"] + sorted(
    glob.glob("/usr/include/*.h"))
QT_HEADER_DIRS = [
    "/usr/include/x86_64-linux-gnu/qt6/QtCore",
    "/usr/include/x86_64-linux-gnu/qt6/QtGui",
    "/usr/include/x86_64-linux-gnu/qt6/QtWidgets",
    "/usr/include/x86_64-linux-gnu/qt6/QtTest",
]

KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
    char16_t char32_t class compl concept const consteval constexpr constinit const_cast
    continue co_await co_return co_yield decltype default delete do double dynamic_cast else
    enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not not_eq nullptr operator or or_eq private protected public
    register reinterpret_cast requires return short signed sizeof static static_assert
    static_cast struct switch template this thread_local throw true try typedef typeid
    typename union unsigned using virtual void volatile wchar_t while xor xor_eq override
    final define include ifdef ifndef endif elif undef pragma error""".split()
)
# Words that may stand before a declared name without being its type.
NOT_TYPES = KEYWORDS - {
    "auto", "bool", "char", "char8_t", "char16_t", "char32_t", "double", "float", "int",
    "long", "short", "signed", "unsigned", "void", "wchar_t", "const", "constexpr",
    "consteval", "inline", "static", "virtual", "explicit", "friend", "extern", "volatile",
    "mutable", "thread_local", "noexcept", "constinit",
}

PASCAL = re.compile(r"^[A-Z][A-Za-z0-9]*$")


def is_pascal(name):
    return bool(PASCAL.match(name)) and any(c.islower() for c in name)


def is_compound(name):
    # Two or more words: a comment naming it means the function, not the plain word.
    return len(re.findall(r"[A-Z][a-z0-9]+|[A-Z]+(?![a-z])", name)) >= 2


def camel(name):
    m = re.match(r"^([A-Z]+)(.*)$", name)
    head, rest = m.group(1), m.group(2)
    if len(head) == 1 or not rest:
        return head.lower() + rest
    if rest[0].islower():  # "HTMLText": the last capital starts the next word
        return head[:-1].lower() + head[-1] + rest
    return head.lower() + rest


def mask(text):
    """Returns (code, comments): text with literals and comments blanked, and a mask that
    keeps only comment text. Newlines are kept in both so positions line up."""
    n = len(text)
    code = list(text)
    com = [c if c == "\n" else " " for c in text]
    i = 0

    def blank(a, b, keep_comment=False):
        for k in range(a, b):
            if text[k] != "\n":
                code[k] = " "
                if keep_comment:
                    com[k] = text[k]

    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j, True)
            i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j, True)
            i = j
        elif c == '"':
            # raw string?  prefix R, u8R, LR, uR, UR
            m = re.search(r'(?:u8|[uUL])?R$', text[max(0, i - 3):i])
            if m and (i - len(m.group(0)) == 0 or not (text[i - len(m.group(0)) - 1].isalnum()
                                                       or text[i - len(m.group(0)) - 1] == "_")):
                d = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
                if d:
                    end = text.find(")" + d.group(1) + '"', i)
                    end = n if end < 0 else end + len(d.group(1)) + 2
                    blank(i, end)
                    i = end
                    continue
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i, min(j + 1, n))
            i = j + 1
        elif c == "'":
            # a digit separator (1'000) is no character literal
            k = i - 1
            while k >= 0 and (text[k].isalnum() or text[k] in "_."):
                k -= 1
            if k + 1 < i and text[k + 1].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i, min(j + 1, n))
            i = j + 1
        else:
            i += 1
    return "".join(code), "".join(com)


IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def prev_token(code, pos):
    """The token before pos (skipping blanks): ('ident', name, start) or ('punct', text, start)."""
    k = pos - 1
    while k >= 0 and code[k].isspace():
        k -= 1
    if k < 0:
        return ("none", "", 0)
    if code[k].isalnum() or code[k] == "_":
        e = k + 1
        while k >= 0 and (code[k].isalnum() or code[k] == "_"):
            k -= 1
        return ("ident", code[k + 1:e], k + 1)
    if code[k] == ":" and k > 0 and code[k - 1] == ":":
        return ("punct", "::", k - 1)
    if code[k] == ">" and k > 0 and code[k - 1] == "-":
        return ("punct", "->", k - 1)
    if code[k] == "&" and k > 0 and code[k - 1] == "&":
        return ("punct", "&&", k - 1)
    return ("punct", code[k], k)


def typeish(tok):
    kind, val, _ = tok
    if kind == "ident":
        return val not in NOT_TYPES
    return val in (">", "*", "&")


def decltype_before(code, tok):
    """Whether tok is the ')' that closes a decltype(...): a type (`decltype(add)& Add;`)."""
    if tok[1] != ")":
        return False
    depth, k = 0, tok[2]
    while k >= 0:
        if code[k] == ")":
            depth += 1
        elif code[k] == "(":
            depth -= 1
            if depth == 0:
                break
        k -= 1
    before = prev_token(code, k) if k > 0 else ("none", "", 0)
    return before[0] == "ident" and before[1] == "decltype"


def after_paren(code, open_pos):
    """The text from the matching ')' to the next ';', '{' or '=' (the declarator's tail)."""
    depth = 0
    k = open_pos
    n = len(code)
    while k < n:
        if code[k] == "(":
            depth += 1
        elif code[k] == ")":
            depth -= 1
            if depth == 0:
                break
        k += 1
    m = re.compile(r"[;{]|=(?!=)").search(code, k)
    return code[k + 1:m.start() if m else n]


def is_cmake(path):
    return os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake")


# The commands whose bracket arguments hold C++: file() writing a source, and the compile
# checks. Their quoted arguments are C++ too, but with CMake's escapes and variables in it,
# so they are listed for a hand rename instead (see cmake_quoted_cpp()).
CMAKE_CPP_COMMAND = re.compile(
    r"\b(?:file\s*\(\s*(?:CONFIGURE|WRITE|APPEND|GENERATE)\b|"
    r"(?:check_(?:c|cxx)_source_(?:compiles|runs)|try_compile|try_run)\s*\()", re.I)
BRACKET_OPEN = re.compile(r"\[(=*)\[")


def cmake_command_end(text, start):
    """The end of the CMake command call that starts at start (its closing parenthesis),
    skipping bracket arguments, quoted arguments and comments."""
    depth, k, n = 0, start, len(text)
    while k < n:
        c = text[k]
        m = BRACKET_OPEN.match(text, k)
        if m:
            close = text.find("]" + m.group(1) + "]", m.end())
            k = n if close < 0 else close + len(m.group(1)) + 2
            continue
        if c == '"':
            k += 1
            while k < n and text[k] != '"':
                k += 2 if text[k] == "\\" else 1
        elif c == "#":
            k = text.find("\n", k)
            k = n if k < 0 else k
            continue
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return k + 1
        k += 1
    return n


def cmake_commands(text):
    """(start, end) of every call of a command that may write C++, outside CMake comments."""
    out = []
    for m in CMAKE_CPP_COMMAND.finditer(text):
        line_start = text.rfind("\n", 0, m.start()) + 1
        if "#" in text[line_start:m.start()]:
            continue
        if out and m.start() < out[-1][1]:
            continue
        out.append((m.start(), cmake_command_end(text, m.start())))
    return out


def cmake_cpp_regions(text):
    """(start, end) of the C++ text in a CMake file: the bracket arguments of the commands
    that write C++ sources or compile a check."""
    regions = []
    for start, end in cmake_commands(text):
        for m in BRACKET_OPEN.finditer(text, start, end):
            close = text.find("]" + m.group(1) + "]", m.end(), end)
            if close >= 0:
                regions.append((m.end(), close))
    return regions


def cmake_quoted_cpp(text):
    """Line numbers of quoted arguments of those commands: C++ the tool does not rewrite."""
    lines = []
    for start, end in cmake_commands(text):
        inside = [(a, b) for a, b in cmake_cpp_regions(text[start:end])]
        k = start
        body = text[start:end]
        for m in re.finditer(r'"(?:[^"\\]|\\.)*"', body):
            if any(a <= m.start() < b for a, b in inside):
                continue
            if re.search(r"[;{}]|#\s*include|\w\s*\(", m.group(0)):
                lines.append(text.count("\n", 0, k + m.start()) + 1)
    return lines


def masked(path, text):
    """mask() for any file the tool reads: in a CMake file only its C++ counts, the rest is
    blanked in both masks (so CMake's own words are neither collected nor renamed)."""
    if not is_cmake(path):
        return mask(text)
    code = [c if c == "\n" else " " for c in text]
    com = list(code)
    for a, b in cmake_cpp_regions(text):
        rc, rm = mask(text[a:b])
        code[a:b] = rc
        com[a:b] = rm
    return "".join(code), "".join(com)


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read()


def source_files(repo):
    out = []
    for top in CODE_DIRS:
        base = os.path.join(repo, top)
        for root, dirs, files in os.walk(base):
            dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("."))
            for f in sorted(files):
                if f.endswith(CODE_EXTS):
                    out.append(os.path.join(root, f))
    return out


def cmake_files(repo):
    """The CMake files that write C++ (the others have nothing to rename)."""
    out = [os.path.join(repo, "CMakeLists.txt")]
    for top in CMAKE_DIRS:
        for root, dirs, files in os.walk(os.path.join(repo, top)):
            dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("."))
            out += [os.path.join(root, f) for f in sorted(files) if is_cmake(f)]
    return [p for p in out if os.path.isfile(p) and cmake_commands(read(p))]


API = re.compile(r"#\s*define\s+([A-Za-z_]\w*)|\b(?:WINAPI|WINAPIV|APIENTRY|CALLBACK|NTAPI|STDAPI|"
                 r"__stdcall|__cdecl|WSAAPI)\s+([A-Za-z_]\w*)\s*\(|\b(?:int|void|BOOL|WINBOOL|DWORD|"
                 r"HWND|HANDLE|UINT|LRESULT|HRESULT)\s+([A-Z]\w*)\s*\(")


def external_names(dirs, only_pascal=True, pat=None):
    names = set()
    pat = pat or re.compile(r"#\s*define\s+([A-Za-z_]\w*)|([A-Za-z_]\w*)\s*\(|\*\s*([A-Za-z_]\w*)\s*\)")
    for d in dirs:
        walk = [(os.path.dirname(d), [], [os.path.basename(d)])] if os.path.isfile(d) else \
            os.walk(d)
        for root, _, files in walk:
            for f in files:
                try:
                    text = read(os.path.join(root, f))
                except OSError:
                    continue
                for m in pat.finditer(text):
                    name = next(g for g in m.groups() if g)
                    if not only_pascal or is_pascal(name):
                        names.add(name)
    return names


def win32_facing(path, text):
    p = path.replace("\\", "/").lower()
    return ("win32" in p or "windows.h" in text.lower() or "_WIN32" in text
            or "Win32Handles.h" in text)


CLASS_HEAD = re.compile(r"^\s*(?:template\s*<.*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)"
                        r"(?:\s+final)?\s*(?::[^;]*)?(?:\{.*)?$")
DEF_HEAD = re.compile(r"^\S.*?\b(\w+)::~?\w+\s*\(")
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")


def enclosing_class(code, pos):
    """The class whose member function (or body) holds pos, by the clang-formatted layout:
    the nearest less indented line above that is a class head or an out-of-class definition."""
    line_start = code.rfind("\n", 0, pos) + 1
    line = code[line_start:code.find("\n", pos) if code.find("\n", pos) >= 0 else len(code)]
    limit = len(line) - len(line.lstrip())
    k = line_start - 1
    while k > 0 and limit > 0:
        s = code.rfind("\n", 0, k) + 1
        text = code[s:k]
        k = s - 1
        if not text.strip() or ACCESS.match(text) or text.lstrip().startswith("#"):
            continue
        indent = len(text) - len(text.lstrip())
        if indent >= limit:
            continue
        m = CLASS_HEAD.match(text)
        if m and not text.rstrip().endswith(";"):
            return m.group(1)
        m = DEF_HEAD.match(text)
        if m and indent == 0:
            return m.group(1)
        limit = indent
    # pos is on a column-0 line or we reached one: an out-of-class definition?
    s = code.rfind("\n", 0, k) + 1 if k > 0 else 0
    m = DEF_HEAD.match(code[s:code.find("\n", s)] if code.find("\n", s) >= 0 else code[s:])
    return m.group(1) if m else None


LABEL = re.compile(r"^\s*(?:public|private|protected|signals|Q_SIGNALS)?\s*(?:slots|Q_SLOTS)?\s*:(?!:)",
                   re.M)


def in_qt_slots(code, pos):
    """Whether a declaration is a Qt slot, signal or invokable: a class's nearest access label
    above it names slots or signals, or the declaration is marked Q_INVOKABLE/Q_SCRIPTABLE."""
    line_start = code.rfind("\n", 0, pos) + 1
    if re.search(r"\b(Q_INVOKABLE|Q_SCRIPTABLE|Q_SLOT|Q_SIGNAL)\b", code[line_start:pos]):
        return True
    head = code[max(0, pos - 4000):line_start]
    labels = [m.group(0) for m in LABEL.finditer(head) if m.group(0).strip() != ":"]
    heads = [m.end() for m in re.finditer(r"\b(class|struct)\s+\w+[^;{]*\{", head)]
    if not labels:
        return False
    last_label = max(m.end() for m in LABEL.finditer(head) if m.group(0).strip() != ":")
    if heads and max(heads) > last_label:
        return False  # the label belongs to an earlier class
    return bool(re.search(r"slots|Q_SLOTS|signals|Q_SIGNALS", labels[-1]))


def brace_blocks(code):
    """(open, close, opens_function_like) for every brace pair; function-like: the '{' follows
    a ')' (a function, lambda or statement body), so the outermost one is the function."""
    stack, blocks = [], []
    for i, c in enumerate(code):
        if c == "{":
            stack.append(i)
        elif c == "}" and stack:
            o = stack.pop()
            head = code[max(0, o - 200):o].rstrip()
            head = re.sub(r"(\b(const|override|final|noexcept|mutable)\b|->\s*[\w:<>,\s*&]+)\s*$", "",
                          head).rstrip()
            blocks.append((o, i, head.endswith(")")))
    return blocks


def scope_of(code, blocks, pos):
    """The text of the function holding pos (parameters and body), or the whole file."""
    best = None
    for o, c, fn in blocks:
        if fn and o < pos < c and (best is None or o < best[0]):
            best = (o, c)
    if best is None:
        return code
    k = code.rfind(")", 0, best[0])
    depth = 0
    while k > 0:
        if code[k] == ")":
            depth += 1
        elif code[k] == "(":
            depth -= 1
            if depth == 0:
                break
        k -= 1
    return code[code.rfind("\n", 0, k) + 1:best[1]]  # from the head line: the name itself too


def collect(files):
    types, others, own, override_only, idents = set(), set(), set(), set(), set()
    bare_calls = collections.defaultdict(set)  # name -> files calling it unqualified
    bare_any = collections.defaultdict(set)  # file -> lower-case names called unqualified
    # name -> new names that meet it in one function (a plain call beside a local of the new
    # name, or a plain call of the new name inside a class that declares the name)
    scope_clash = collections.defaultdict(set)
    bare_pos = []
    lower_decls = set()  # camelCase free functions declared already
    qt_slots = set()  # found by name through Qt's meta-object (D-Bus, invokeMethod, QTest)
    free_own = set()  # our PascalCase free functions
    by_class = collections.defaultdict(set)  # class -> function names it declares
    decl_files = collections.defaultdict(set)
    idents_by_file = {}
    masks = {}
    for path in files:
        text = read(path)
        code, com = masked(path, text)
        masks[path] = (text, code, com)
        ids = set(IDENT.findall(code))
        idents_by_file[path] = ids
        idents.update(ids)
        for m in re.finditer(r"\b(?:class|struct|union|enum(?:\s+class|\s+struct)?|namespace|"
                             r"concept|typename)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)", code):
            types.add(m.group(1))
        for m in re.finditer(r"\busing\s+([A-Za-z_]\w*)\s*=", code):
            types.add(m.group(1))
        for m in re.finditer(r"\btypedef\b[^;]*?\b([A-Za-z_]\w*)\s*;", code):
            types.add(m.group(1))
        for m in re.finditer(r"\benum\b(?:\s+(?:class|struct))?\s*\w*\s*(?::[^{;]*)?\{([^}]*)\}",
                             code):
            for e in re.finditer(r"(?:^|,)\s*([A-Za-z_]\w*)", m.group(1)):
                others.add(e.group(1))
        # PascalCase variables and fields: a type, then the name, then = ; { [ , or ':'
        for m in re.finditer(r"\b([A-Z]\w*)\s*(?:=(?!=)|;|\{|\[|,|\)|:(?!:))", code):
            name = m.group(1)
            if not is_pascal(name):
                continue
            tok = prev_token(code, m.start(1))
            if tok[0] == "ident" and tok[1] not in NOT_TYPES and not code[m.end(1):].lstrip().startswith(")"):
                others.add(name)
            elif tok[1] in ("*", "&") and code[m.end(1):].lstrip()[:1] in ("=", ";", "{", "["):
                prev2 = prev_token(code, tok[2])
                if typeish(prev2) or decltype_before(code, prev2):
                    others.add(name)
            elif decltype_before(code, tok) and code[m.end(1):].lstrip()[:1] in ("=", ";", "{"):
                others.add(name)
        for m in re.finditer(r"\b([a-z]\w*)\s*\(", code):
            tok = prev_token(code, m.start(1))
            if typeish(tok) and m.group(1) not in KEYWORDS:
                cls = enclosing_class(code, m.start(1))
                if cls is None:
                    lower_decls.add(m.group(1))
                else:
                    by_class[cls].add(m.group(1))
            if tok[1] not in (".", "->", "::") and not typeish(tok):
                bare_any[path].add(m.group(1))
                bare_pos.append((path, m.start(1), m.group(1)))
        has_slots = re.search(r"\b(slots|Q_SLOTS|signals|Q_SIGNALS|Q_INVOKABLE|Q_SCRIPTABLE|"
                              r"Q_SLOT|Q_SIGNAL)\b", code) is not None
        # Function declarations and definitions.
        for m in re.finditer(r"\b([A-Z]\w*)\s*\(", code):
            name = m.group(1)
            if not is_pascal(name):
                continue
            tok = prev_token(code, m.start(1))
            qualified = False
            if tok[1] == "::":
                left = prev_token(code, tok[2])
                if left[0] != "ident":
                    continue
                before = prev_token(code, left[2])
                if not (typeish(before) or before[0] == "none" or before[1] in (";", "}")):
                    continue
                qualified = True
            elif not typeish(tok):
                if tok[1] not in (".", "->"):
                    bare_calls[name].add(path)
                    bare_pos.append((path, m.start(1), name))
                continue
            if qualified:
                by_class[prev_token(code, tok[2])[1]].add(name)
            else:
                by_class[enclosing_class(code, m.start(1))].add(name)
            tail = after_paren(code, m.end() - 1)
            if re.search(r"\b(override|final)\b", tail):
                override_only.add(name)
            elif not qualified:
                if has_slots and in_qt_slots(code, m.start(1)):
                    qt_slots.add(name)
                own.add(name)
                if enclosing_class(code, m.start(1)) is None:
                    free_own.add(name)
                decl_files[name].add(path)
    override_only -= own
    # Plain calls: which new names would they meet where they stand?
    blocks_of = {}
    pascal_own = {n for n in own if is_pascal(n)}
    lower_of = collections.defaultdict(set)
    for n in pascal_own:
        lower_of[camel(n)].add(n)
    for path, pos, name in bare_pos:
        code = masks[path][1]
        if name in pascal_own:
            target = camel(name)
            cls = enclosing_class(code, pos)
            if cls is not None and target in by_class.get(cls, ()):
                # inside a class with a member of the new name, which would hide ours
                scope_clash[name].add(os.path.relpath(path))
            if target in idents_by_file[path]:
                if path not in blocks_of:
                    blocks_of[path] = brace_blocks(code)
                if re.search(r"\b%s\b" % target, scope_of(code, blocks_of[path], pos)):
                    scope_clash[name].add(os.path.relpath(path))
        elif name in lower_of:
            cls = enclosing_class(code, pos)
            for n in lower_of[name]:
                if cls is not None and n in by_class.get(cls, ()):
                    scope_clash[n].add(os.path.relpath(path))
    lower_decls = {n for n in lower_decls if any(camel(o) == n for o in free_own)}
    FIXED_EXCLUDES.update({n: "a Qt slot or invokable: found by name (D-Bus, meta-object)"
                           for n in qt_slots})
    return (lower_decls, scope_clash, types, others, own, decl_files, idents, idents_by_file, masks, bare_calls, bare_any,
            by_class)


def plan(macros, lower_decls, scope_clash, own, types, others, decl_files, idents_by_file, masks, external, qt, bare_calls,
         bare_any):
    renames, skipped, restricted, dual = {}, {}, set(), set()
    for name in sorted(own):
        if name in FIXED_EXCLUDES:
            skipped[name] = FIXED_EXCLUDES[name]
            continue
        if name in types:
            skipped[name] = "also a type"
            continue
        target = camel(name)
        if target in types:
            skipped[name] = "'%s' is a type or namespace" % target
            continue
        if target in KEYWORDS or target in macros:
            skipped[name] = "'%s' is a keyword or a macro (Qt's emit, Windows' interface...)" % target
            continue
        if target in lower_decls:
            # Two free functions would become overloads of one name (or one would call itself).
            skipped[name] = "a free function '%s' exists already" % target
            continue
        # A plain call could meet a local of the new name (a call through an object cannot),
        # and a plain call of the new name (a C function) inside the class would meet the
        # renamed member instead.
        clash = sorted(scope_clash.get(name, ()))
        if clash:
            skipped[name] = "'%s' already used beside it (%s)" % (target, clash[0])
            continue
        if target in qt and any("#include <Q" in masks[p][0] for p in decl_files[name]):
            skipped[name] = "'%s' is a Qt name; a widget's method of that name would hide or " \
                "override Qt's" % target
            continue
        if name in others:
            # A field may hold a callable: a call does not tell the function from the field.
            skipped[name] = "also a variable, field or enumerator"
            continue
        for kind in ("win32", "lib", "qt"):
            if name in external[kind]:
                restricted.add((kind, name))
        renames[name] = target
    return renames, skipped, restricted, dual


CONVENTION = re.compile(r"\b(STDMETHODCALLTYPE|STDMETHOD|__stdcall|WINAPI|APIENTRY)\b[^;{}()]*$")
MOCK_SLOT = re.compile(r"\bMOCK_(?:CONST_)?METHOD\d*\s*\([^;()]*(?:\([^()]*\)[^;()]*)*,\s*$")


def rewrite(path, text, code, com, renames, restricted, dual, ourtypes, by_class, counts):
    facing = {"win32": win32_facing(path, text),
              "lib": bool(re.search(r"#\s*include\s*<(gtest|gmock|benchmark|CLI|nlohmann)/", text)),
              "qt": bool(re.search(r"#\s*include\s*<Q", text))}
    restricted = {name for kind, name in restricted if facing[kind]}
    out = list(text)
    changed = False
    pat = re.compile(r"\b(" + "|".join(sorted(renames, key=len, reverse=True)) + r")\b")
    for m in pat.finditer(code):
        name = m.group(1)
        if name in dual:
            # Also a field or enumerator: only calls and mock declarations are the function.
            calls = code[m.end():m.end() + 80].lstrip().startswith("(")
            if not calls and not MOCK_SLOT.search(code[max(0, m.start() - 200):m.start()]):
                continue
        if name in restricted:
            line_start = code.rfind("\n", 0, m.start()) + 1
            if CONVENTION.search(code[max(0, line_start - 200):m.start()]):
                continue  # a COM or Win32 callback signature keeps its name
            tok = prev_token(code, m.start())
            ok = tok[1] in (".", "->", ">") or typeish(tok) and tok[0] == "ident" or \
                tok[1] in ("*", "&") and typeish(prev_token(code, tok[2]))
            if not ok and tok[1] not in ("::",):
                # A plain call inside a member of a class that declares the name is ours:
                # the member hides the Win32 function (which our code then calls as ::Name).
                ok = name in by_class.get(enclosing_class(code, m.start()), ())
            if tok[1] == "::":
                left = prev_token(code, tok[2])
                ok = left[0] == "ident" and left[1] in ourtypes
            if not ok:
                continue
        out[m.start():m.end()] = renames[name]
        counts[name] += 1
        changed = True
    for m in pat.finditer(com):
        name = m.group(1)
        if not is_compound(name) or name in dual or name in restricted:
            continue
        if re.match(r"\.\w", com[m.end():m.end() + 2]) or com[m.start() - 1:m.start()] in "/\\.":
            continue  # a file name (ProgramVersion.cpp.in), not the function
        left = re.search(r"(\w+)::$", com[max(0, m.start() - 80):m.start()])
        if left and left.group(1) not in ourtypes:
            continue  # another program's or library's Class::Name
        out[m.start():m.end()] = renames[name]
        counts[name + " (comments)"] += 1
        changed = True
    return "".join(out) if changed else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("repo")
    ap.add_argument("--dry-run", action="store_true", help="print the plan, change nothing")
    ap.add_argument("--no-format", action="store_true", help="skip clang-format")
    ap.add_argument("--verbose", action="store_true", help="also list the skipped names")
    args = ap.parse_args()
    start = time.time()
    repo = os.path.abspath(args.repo)
    files = source_files(repo) + cmake_files(repo)
    (lower_decls, scope_clash, types, others, own, decl_files, idents, idents_by_file, masks, bare_calls, bare_any,
     by_class) = collect(files)
    external = {"win32": external_names(EXTERNAL_HEADER_DIRS[:2], pat=API),
                "lib": external_names(EXTERNAL_HEADER_DIRS[2:])}
    qt = external_names(QT_HEADER_DIRS, only_pascal=False)
    # Qt's own PascalCase names (enumerators such as QPalette::Base among them)
    external["qt"] = external_names(QT_HEADER_DIRS, pat=re.compile(r"\b([A-Z]\w*)\b"))
    extra = os.path.join(HERE, "keep-names.txt")
    if os.path.exists(extra):
        for line in read(extra).splitlines():
            line = line.split("#")[0].strip()
            if line:
                FIXED_EXCLUDES.setdefault(line, "listed in keep-names.txt")
    # Lower-case macros of the headers we build with: a function of that name would not survive
    # the preprocessor.
    define = re.compile(r"#\s*define\s+([a-z_]\w*)")
    macros = external_names(EXTERNAL_HEADER_DIRS + QT_HEADER_DIRS + MACRO_HEADER_DIRS,
                            only_pascal=False, pat=define)
    renames, skipped, restricted, dual = plan(macros, lower_decls, scope_clash, own, types, others, decl_files, idents_by_file,
                                              masks, external, qt, bare_calls, bare_any)
    counts = collections.Counter()
    changed = []
    if renames:
        for path in files:
            text, code, com = masks[path]
            new = rewrite(path, text, code, com, renames, restricted, dual, types, by_class,
                          counts)
            if new is not None and new != text:
                changed.append(path)
                if not args.dry_run:
                    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                        f.write(new)
    # Configured sources (.in) are templates: clang-format would split their @VARIABLES@.
    # CMake files are not C++ for it at all.
    changed_format = [p for p in changed if not p.endswith(".in") and not is_cmake(p)]
    if changed_format and not args.dry_run and not args.no_format:
        for i in range(0, len(changed_format), 50):
            subprocess.run(["clang-format", "-i"] + changed_format[i:i + 50], check=True)
    for name in sorted(renames):
        code_n = counts[name]
        com_n = counts[name + " (comments)"]
        if code_n or com_n:
            print("%-40s -> %-40s %5d%s%s%s" % (name, renames[name], code_n,
                                               " +%d in comments" % com_n if com_n else "",
                                               "  (Win32 name too: plain calls kept)"
                                               if ("win32", name) in restricted else "",
                                               "  (also a field/enumerator: calls only)"
                                               if name in dual else ""))
    # C++ in quoted CMake arguments is not rewritten: a name of ours there needs a hand rename.
    for path in files:
        if not is_cmake(path):
            continue
        text = masks[path][0]
        for line in cmake_quoted_cpp(text):
            words = set(IDENT.findall(text.splitlines()[line - 1]))
            hits = sorted(n for n in words if n in renames)
            if hits:
                print("%s:%d: C++ in a quoted CMake argument, rename by hand: %s" % (
                    os.path.relpath(path, repo), line, ", ".join(
                        "%s -> %s" % (n, renames[n]) for n in hits)), file=sys.stderr)
    print("skipped %d names:" % len(skipped), file=sys.stderr)
    for name in sorted(skipped):
        if args.verbose or "already" in skipped[name] or "Qt name" in skipped[name]:
            print("  %-40s %s" % (name, skipped[name]), file=sys.stderr)
    print("%d names renamed in %d files (%d occurrences) in %.1f s%s" % (
        sum(1 for n in renames if counts[n] or counts[n + " (comments)"]), len(changed),
        sum(counts.values()), time.time() - start, " (dry run)" if args.dry_run else ""))


if __name__ == "__main__":
    main()
