#!/usr/bin/env python3
"""Checks languages.xml against the program's code.

Every key the code uses - a literal passed to GetText, a control's "tag" (also when a
helper builds it from a window prefix and a control name) and a window name given to
setObjectName - must exist in every language section; the sections must hold the same
keys; the English section must show each message key as it is; and no access key may
be used twice within one window or one menu of any language.

Exit status 0 when all holds, 1 otherwise; the findings go to standard output.
"""

import argparse
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

LANGUAGES = ("English", "Italian", "Dutch", "German")

# Menu items that sit in a menu other than the one their name begins with.
MENU_OF = {"frmMain.mnuOptionsSelectitems": "frmMain.mnuView"}

# Items the main window hides in this version; a user never meets their access keys, so a
# clash with one of them is only a warning.
HIDDEN = {
    "frmMain.mnuFileNew",
    "frmMain.mnuEditInsertnode",
    "frmMain.mnuEditAddconnection",
    "frmMain.mnuEditDeletenode",
    "frmMain.mnuEditDeleteconnection",
    "frmMain.mnuOptionsRepresent",
    "frmMain.mnuOptionsShowtactiletablet",
    "frmMain.mnuOptionsSelfvoice",
}

KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "do", "else"}
STRING = r"__S(\d+)__"
LITERALS = r"((?:__S\d+__\s*)+)"
LITERAL_ARGUMENT = re.compile(r"^(?:[\w:]+\s*\(\s*)?%s\)?$" % LITERALS)
PREFIX_PLUS_PARAMETER = re.compile(r"^(?:[\w:]+\s*\(\s*)?%s\)?\s*\+\s*(\w+)$" % LITERALS)
WINDOW_NAME = re.compile(r"^frm[A-Z][A-Za-z0-9]*$")


# ---------------------------------------------------------------------------------------
# Reading C++ source


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)), text)


def strip_source(source):
    """The code with comments removed and every string literal replaced by __S<n>__."""
    strings, out, i, n = [], [], 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            while i < n and source[i] != "\n":
                i += 1
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == '"' or (c in "uUL" and source[i + 1:i + 2] == '"' and not (out and out[-1][-1:].isalnum())):
            if c != '"':
                i += 1
            j, text = i + 1, []
            while j < n and source[j] != '"':
                if source[j] == "\\":
                    text.append(source[j:j + 2])
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            strings.append(unescape("".join(text)))
            out.append(" __S%d__ " % (len(strings) - 1))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            out.append(" 0 ")
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out), strings


def balanced(code, start, opening, closing):
    """Index just past the bracket that closes the one at `start`."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == opening:
            depth += 1
        elif code[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def split_arguments(text):
    parts, depth, current = [], 0, []
    for c in text:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("".join(current).strip())
            current = []
        else:
            current.append(c)
    if "".join(current).strip():
        parts.append("".join(current).strip())
    return parts


def literal_of(argument, strings):
    """The text of an argument that is a string literal (perhaps wrapped in QStringLiteral)."""
    match = LITERAL_ARGUMENT.match(argument.strip())
    if not match:
        return None
    return "".join(strings[int(k)] for k in re.findall(STRING, match.group(1)))


def calls(code, name):
    """(start, arguments) of every call of `name` in the code."""
    for match in re.finditer(r"\b%s\s*\(" % re.escape(name), code):
        open_at = match.end() - 1
        close_at = balanced(code, open_at, "(", ")")
        yield match.start(), split_arguments(code[open_at + 1:close_at - 1])


def parameter_names(text):
    names = []
    for parameter in split_arguments(text):
        declaration = parameter.split("=")[0].strip()
        found = re.findall(r"(\w+)\s*$", declaration)
        names.append((found[0] if found else "", "=" in parameter))
    return names


def functions(code):
    """(name, parameters, body) of every function definition in the code."""
    pattern = re.compile(r"\b(\w+)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?\{")
    for match in pattern.finditer(code):
        if match.group(1) in KEYWORDS:
            continue
        body_start = match.end() - 1
        yield match.group(1), parameter_names(match.group(2)), code[body_start:balanced(code, body_start, "{", "}")]


class Tagger:
    """A function that tags a control: tag = prefix + its argument at `index`."""

    def __init__(self, path, index, prefix, parameters):
        self.path, self.index, self.prefix = path, index, prefix
        self.total = len(parameters)
        self.required = sum(1 for _, has_default in parameters if not has_default)

    def fits(self, arguments):
        return self.required <= len(arguments) <= self.total


def declared_defaults(files, name):
    """The fewest arguments any declaration of `name` requires (defaults often sit in a header)."""
    fewest = None
    for code, _ in files.values():
        for match in re.finditer(r"\b%s\s*\(" % re.escape(name), code):
            close_at = balanced(code, match.end() - 1, "(", ")")
            if not re.match(r"\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?[;{]", code[close_at:]):
                continue
            parameters = split_arguments(code[match.end():close_at - 1])
            if not all(re.match(r"^[\w:<>\s\*&]+[\s\*&]\w+\s*(=.*)?$", p, re.S) for p in parameters):
                continue  # a call, not a declaration
            required = sum(1 for p in parameters if "=" not in p)
            fewest = required if fewest is None else min(fewest, required)
    return fewest


def scan_sources(source_dir):
    """The keys used by the code: {key: [places]}, and the number of calls it could not read."""
    files = {}
    for path in sorted(pathlib.Path(source_dir).rglob("*")):
        if path.suffix in (".h", ".cpp") and path.is_file():
            files[path] = strip_source(path.read_text(encoding="utf-8", errors="replace"))

    used, unresolved = {}, 0

    def use(key, path, what):
        used.setdefault(key, []).append("%s (%s)" % (path, what))

    taggers = {}
    # Direct tags, and helpers that build a tag from a prefix and one of their parameters.
    for path, (code, strings) in files.items():
        for _, arguments in calls(code, "setProperty"):
            if len(arguments) == 2 and literal_of(arguments[0], strings) == "tag":
                tag = literal_of(arguments[1], strings)
                if tag is not None:
                    use(tag, path, "tag")
        for name, parameters, body in functions(code):
            names = [p for p, _ in parameters]
            for _, arguments in calls(body, "setProperty"):
                if len(arguments) != 2 or literal_of(arguments[0], strings) != "tag":
                    continue
                value = arguments[1].strip()
                match = PREFIX_PLUS_PARAMETER.match(value)
                if match and match.group(2) in names:
                    prefix = "".join(strings[int(k)] for k in re.findall(STRING, match.group(1)))
                    taggers.setdefault(name, []).append(Tagger(path, names.index(match.group(2)), prefix, parameters))
                elif value in names:
                    taggers.setdefault(name, []).append(Tagger(path, names.index(value), "", parameters))

    fewest_arguments = {}

    def taggers_for(name, path):
        found = taggers.get(name, [])
        if name not in fewest_arguments:
            fewest_arguments[name] = declared_defaults(files, name)
            for tagger in found:
                if fewest_arguments[name] is not None:
                    tagger.required = min(tagger.required, fewest_arguments[name])
        local = [t for t in found if t.path == path]
        return local or found

    # Helpers that pass one of their parameters on to a tagger are taggers too.
    changed = True
    while changed:
        changed = False
        for path, (code, strings) in files.items():
            for name, parameters, body in functions(code):
                names = [p for p, _ in parameters]
                for callee in list(taggers):
                    if callee == name:
                        continue
                    for _, arguments in calls(body, callee):
                        for tagger in taggers_for(callee, path):
                            if not tagger.fits(arguments) or arguments[tagger.index].strip() not in names:
                                continue
                            index = names.index(arguments[tagger.index].strip())
                            known = taggers.setdefault(name, [])
                            if not any(t.path == path and t.index == index and t.prefix == tagger.prefix for t in known):
                                known.append(Tagger(path, index, tagger.prefix, parameters))
                                changed = True

    for path, (code, strings) in files.items():
        for name in taggers:
            for _, arguments in calls(code, name):
                for tagger in taggers_for(name, path):
                    if tagger.fits(arguments):
                        text = literal_of(arguments[tagger.index], strings)
                        if text is not None:
                            use(tagger.prefix + text, path, "tag via %s" % name)
        for _, arguments in calls(code, "GetText"):
            if not arguments:
                continue
            key = literal_of(arguments[0], strings)
            if key is not None:
                use(key, path, "GetText")
            elif not re.match(r"^(const\s+)?QString\s*&", arguments[0]):
                unresolved += 1
        for _, arguments in calls(code, "setObjectName"):
            if arguments:
                name = literal_of(arguments[0], strings)
                if name is not None and WINDOW_NAME.match(name):
                    use(name, path, "window")
    return used, unresolved


# ---------------------------------------------------------------------------------------
# Reading languages.xml


def read_languages(path, problems):
    """{language name: {"items": {key: text}, "order": [keys]}}, noting what is malformed."""
    try:
        root = ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError) as error:
        problems.append("%s: %s" % (path, error))
        return {}
    sections = {}
    for element in root.findall("language"):
        name = element.get("name")
        if name is None:
            problems.append("a language element has no name")
            continue
        if name in sections:
            problems.append("language %s appears twice" % name)
            continue
        font, charset = element.get("font"), element.get("charset")
        if not font:
            problems.append("%s: no font" % name)
        if charset is None or not re.match(r"^\s*[+-]?\d+\s*$", charset) or not -32768 <= int(charset) <= 32767:
            problems.append("%s: charset %r is not a 16-bit number" % (name, charset))
        items = {}
        for item in element.findall("item"):
            key = item.get("key")
            if key is None:
                problems.append("%s: an item has no key" % name)
            elif key in items:
                problems.append("%s: key %r repeated" % (name, key))
            else:
                items[key] = "".join(item.itertext())
        sections[name] = items
    for name in LANGUAGES:
        if name not in sections:
            problems.append("no %s section" % name)
    return sections


# ---------------------------------------------------------------------------------------
# Access keys


def access_key(text):
    """(letter, number of markers) of a caption; "&&" is a literal ampersand."""
    letters = []
    i = 0
    while i < len(text):
        if text[i] == "&":
            if text[i + 1:i + 2] == "&":
                i += 2
                continue
            if i + 1 < len(text):
                letters.append(text[i + 1].casefold())
        i += 1
    return (letters[0] if letters else None), len(letters)


def access_key_group(key, top_menus):
    """The window or menu whose access keys a caption shares, or None."""
    if not key.startswith("frm") or "." not in key:
        return None
    window, control = key.split(".", 1)
    if window != "frmMain":
        return window
    if key in MENU_OF:
        return MENU_OF[key]
    if not control.startswith("mnu") or key in top_menus:
        return "frmMain"  # labels and the menu bar share the window's Alt keys
    owners = [m for m in top_menus if key.startswith(m)]
    return max(owners, key=len) if owners else "frmMain"


def check_access_keys(sections, problems, warnings):
    english = sections.get("English", {})
    top_menus = {k for k in english if re.match(r"^frmMain\.mnu[A-Z][a-z]+$", k)}
    for language, items in sections.items():
        groups = {}
        for key, text in items.items():
            letter, markers = access_key(text)
            if markers > 1:
                problems.append("%s: %r has %d access keys" % (language, key, markers))
            if key in english and (access_key(english[key])[1] > 0) != (markers > 0):
                problems.append("%s: %r %s an access key where English %s" % (
                    language, key, "has" if markers else "lacks", "has none" if markers else "has one"))
            group = access_key_group(key, top_menus)
            if letter and group:
                groups.setdefault(group, {}).setdefault(letter, []).append(key)
        for group, letters in sorted(groups.items()):
            for letter, keys in sorted(letters.items()):
                if len(keys) < 2:
                    continue
                visible = [k for k in keys if k not in HIDDEN]
                message = "%s: access key %r used by %s in %s" % (language, letter, ", ".join(sorted(keys)), group)
                (problems if len(visible) > 1 else warnings).append(message)


# ---------------------------------------------------------------------------------------


def check(source_dir, languages_path):
    problems, warnings = [], []
    sections = read_languages(languages_path, problems)
    used, unresolved = scan_sources(source_dir)

    for key, places in sorted(used.items()):
        for language in LANGUAGES:
            if language in sections and key not in sections[language]:
                problems.append("%s: no entry for %r, used in %s" % (language, key, "; ".join(places)))
    english = sections.get("English", {})
    for language, items in sections.items():
        for key in sorted(set(english) - set(items)):
            problems.append("%s: no entry for %r, which English has" % (language, key))
        for key in sorted(set(items) - set(english)):
            problems.append("%s: entry %r, which English lacks" % (language, key))
    for key, text in english.items():
        if not key.startswith("frm") and text != key:
            problems.append("English: message %r reads %r; a message's English text is its key" % (key, text))
    check_access_keys(sections, problems, warnings)
    return problems, warnings, used, unresolved


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", required=True, help="the program's source folder")
    parser.add_argument("--languages", required=True, help="languages.xml")
    options = parser.parse_args()
    problems, warnings, used, unresolved = check(options.src, options.languages)
    print("%d keys used by the code" % len(used))
    if unresolved:
        print("note: %d GetText calls pass a key that is not a literal and cannot be checked" % unresolved)
    for warning in warnings:
        print("warning: " + warning)
    for problem in problems:
        print("error: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
