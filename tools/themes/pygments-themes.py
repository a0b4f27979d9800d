#!/usr/bin/python3
"""Writes core/PygmentsThemeRows.h, the rows of the built-in themes taken from Pygments' styles,
and packaging/THIRD-PARTY-NOTICES-Pygments.txt, their notice. Each element takes the style
Pygments itself gives its token type, inherited as Pygments inherits it. Run it with Debian's
python3-pygments (tools/themes/pygments-themes.py) after changing the list or the package;
the outputs are committed."""

import pathlib
import re
import sys

import pygments
from pygments.styles import get_style_by_name
from pygments.token import Comment, Keyword, Number, String, Text

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEBIAN_COPYRIGHT = pathlib.Path("/usr/share/doc/python3-pygments/copyright")

# name (as --theme takes it), caption, Pygments style.
CHOSEN = [
    ("monokai", "Monokai", "monokai"),
    ("solarized-dark", "Solarized Dark", "solarized-dark"),
    ("solarized-light", "Solarized Light", "solarized-light"),
]

# Tintwell's elements in the table's order and the token type each takes its style from.
ELEMENTS = [
    ("Normal", Text),
    ("Keyword", Keyword),
    ("Numbers", Number),
    ("Text", String),
    ("Comment", Comment),
    ("Pragma", Comment.Preproc),
]


def hex_color(value, what):
    text = (value or "").lstrip("#")
    if len(text) == 3:
        text = "".join(c + c for c in text)
    if not re.fullmatch(r"[0-9a-fA-F]{6}", text):
        raise SystemExit(f"{what}: not a colour: {value!r}")
    return "#" + text.upper()


def luminance(color):
    def channel(i):
        c = int(color[i : i + 2], 16) / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def formats_of(style, name, background):
    """The six formats. A token Pygments leaves without a colour shows the page's default
    text colour, which Tintwell takes to be the importers' default for a light or dark page."""
    dark = luminance(background) < 0.5
    formats = []
    for element, token in ELEMENTS:
        s = style.style_for_token(token)
        if s["color"]:
            color = hex_color(s["color"], f"{name} {element}")
        else:
            color = formats[0]["color"] if formats else ("#BBBBBB" if dark else "#333333")
        formats.append(
            {"element": element, "color": color, "bold": s["bold"], "italic": s["italic"],
             "underline": s["underline"]})
    return formats


def stands_apart(f, normal):
    return any(f[k] != normal[k] for k in ("color", "bold", "italic", "underline"))


def selection_of(style, name, formats, background):
    """The style's own highlight colour where it sets one and it keeps the promise of the
    table's selection: apart from the page, and every colour 3:1 on it, or nearly what it has
    on the page. Otherwise none, and Tintwell makes the band from the page."""
    if "highlight_color" not in vars(style):
        return None
    band = hex_color(style.highlight_color, f"{name} highlight_color")
    faults = [] if contrast(band, background) > 1.1 else ["the page"]
    for f in formats:
        least = min(3.0, 0.85 * contrast(f["color"], background))
        if contrast(f["color"], band) < least:
            faults.append(f"{f['element']} ({contrast(f['color'], band):.2f}:1)")
    if faults:
        print(f"{name}: highlight_color {band} is too close to {', '.join(faults)}; "
              "the band is made from the page", file=sys.stderr)
        return None
    return band


def bgr(color):
    return "0x" + color[5:7] + color[3:5] + color[1:3]


def row(name, caption, style_name):
    style = get_style_by_name(style_name)
    background = hex_color(style.background_color, f"{style_name} background_color")
    formats = formats_of(style, style_name, background)
    for f in formats[1:]:
        if not stands_apart(f, formats[0]):
            print(f"{style_name}: {f['element']} looks like Normal; the author's colours are kept",
                  file=sys.stderr)
    selection = selection_of(style, style_name, formats, background)
    lines = [f'    {{"{name}",', f'     "{caption}",', "     {{"]
    for f in formats:
        flags = f"{int(f['bold'])}, {int(f['italic'])}, {int(f['underline'])}"
        lines.append(f"         {{{flags}, 0, {bgr(f['color'])}}}, // {f['element']}: {f['color']}")
    lines += ["     }},", f"     TColor{{{bgr(background)}}},", "     std::nullopt,",
              f'     "Pygments {pygments.__version__} style {style_name}",', '     "BSD-2-Clause",']
    if selection:
        lines.append(f"     {bgr(selection)}}}, // highlight_color: {selection}")
    else:
        lines.append("     std::nullopt},")
    return "\n".join(lines)


def debian_field(stanza, field):
    """A field of a Debian copyright stanza: its first line, and its further lines with ' .'
    lines blank."""
    m = re.search(rf"^{field}:[ \t]*(.*(?:\n[ \t].*)*)", stanza, re.M)
    if not m:
        raise SystemExit(f"{DEBIAN_COPYRIGHT}: no {field}")
    first, *rest = m.group(1).split("\n")
    # A continuation line's first blank is the format's; the rest is the text's own indent.
    body = [line[1:].rstrip() for line in rest]
    return first.strip(), ["" if line == "." else line for line in body]


def licence():
    """Pygments' copyright line and BSD-2-Clause text, as Debian's package records them."""
    if not DEBIAN_COPYRIGHT.exists():
        raise SystemExit(f"{DEBIAN_COPYRIGHT} is missing: run this with Debian's python3-pygments")
    stanzas = DEBIAN_COPYRIGHT.read_text(encoding="utf-8").split("\n\n")
    files = next(s for s in stanzas if re.search(r"^Files: \*$", s, re.M))
    holder, _ = debian_field(files, "Copyright")
    text = next(s for s in stanzas if s.startswith("License: BSD-2-clause\n"))
    _, body = debian_field(text, "License")
    return f"Copyright {holder}\n\n" + "\n".join(body).strip("\n")


def main():
    if not pygments.__file__.startswith("/usr/lib/python3/"):
        raise SystemExit(f"{pygments.__file__} is not Debian's python3-pygments")
    version = pygments.__version__
    rows = [row(*chosen) for chosen in CHOSEN]
    (ROOT / "core/PygmentsThemeRows.h").write_text(
        f"// Generated by tools/themes/pygments-themes.py from the styles of Pygments {version},\n"
        "// each element as Pygments styles its token type. Do not edit: run it again.\n"
        "// The rows of themeTable after the editor themes'; colours 0x00BBGGRR.\n"
        + "\n".join(rows) + "\n")
    sources = "".join(
        f'{caption}: from the style "{style}" of the syntax highlighter Pygments {version}, '
        "BSD-2-Clause\n" for _, caption, style in CHOSEN)
    (ROOT / "packaging/THIRD-PARTY-NOTICES-Pygments.txt").write_text(
        f"{sources}\n{licence()}\n")
    print(f"{len(rows)} themes")


if __name__ == "__main__":
    main()
