#!/usr/bin/env python3
"""The whole-process benchmark report: times the converter, the floor program and Debian's
highlighters as separate processes on the same files, and prints each ratio with its target
and whether it is met or missed, then the worst figure per target. It is a report, not a
test: it exits 0 whatever the figures are.

Run by scripts/bench, which builds the programs and gathers the inputs first.
"""

import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

LANGS = ("cpp", "delphi")
FORMATS = ("html", "rtf")
EXT = {"cpp": "cpp", "delphi": "pas"}
PATHOLOGIES = {"cpp": ("string", "star-comment", "identifier", "slashes", "continued-crlf",
                       "digit-separators", "raw-near-misses", "ampersands",
                       # C++ context
                       "directive-comments", "spliced-comment", "declarator-chains",
                       "dotted-words", "class-head-words"),
               "delphi": ("string", "star-comment", "identifier", "parens", "open-text-block",
                          "ampersands", "open-property", "directive-list", "look-aheads",
                          "dotted")}

# Each other highlighter: its command for (lang, fmt, input, output), or None where it has
# no lexer or no writer for that combination. Each reads the same file as ours.
SYNTAX = {
    "highlight": {"cpp": "c", "delphi": "pas"},
    "source-highlight": {"cpp": "cpp", "delphi": "pascal"},
    "enscript": {"cpp": "cpp", "delphi": "delphi"},
    "pygmentize": {"cpp": "cpp", "delphi": "delphi"},
    "kate-syntax-highlighter": {"cpp": "C++", "delphi": "Pascal"},
    "chroma": {"cpp": "cpp"},  # Debian 12's chroma (0.10) has no Pascal lexer
}
HTML_ONLY = {"source-highlight", "kate-syntax-highlighter", "chroma"}


def other_command(tool, lang, fmt, src, out):
    syntax = SYNTAX[tool].get(lang)
    if syntax is None or (fmt == "rtf" and tool in HTML_ONLY):
        return None
    return {
        "highlight": ["highlight", "-S", syntax, "-O", fmt, "-i", src, "-o", out],
        "source-highlight": ["source-highlight", "-s", syntax, "-f", "html", "-i", src, "-o", out],
        "enscript": ["enscript", "-q", "--color", f"--highlight={syntax}", f"--language={fmt}",
                     "-o", out, src],
        "pygmentize": ["pygmentize", "-l", syntax, "-f", fmt, "-o", out, src],
        "kate-syntax-highlighter": ["kate-syntax-highlighter", "-s", syntax, "-f", "html",
                                    "-o", out, src],
        "chroma": ["chroma", "-l", syntax, "-f", "html", src],  # writes to standard output
    }[tool]


Timing = collections.namedtuple("Timing", "wall cpu")


class Runner:
    def once(self, cmd, out):
        """(wall, cpu) seconds of one run, or None when it failed; cpu is the process's user
        plus system time. Output goes to `out`."""
        stdout = open(out, "wb") if cmd[0] == "chroma" else subprocess.DEVNULL
        try:
            start = time.perf_counter()
            proc = subprocess.Popen(cmd, stdout=stdout, stderr=subprocess.PIPE,
                                    stdin=subprocess.DEVNULL)
            err = proc.stderr.read()
            _, status, usage = os.wait4(proc.pid, 0)
            wall = time.perf_counter() - start
            proc.returncode = os.waitstatus_to_exitcode(status)
        except OSError as e:
            print(f"    ({cmd[0]}: {e})")
            return None
        finally:
            if stdout is not subprocess.DEVNULL:
                stdout.close()
        if proc.returncode != 0:
            print(f"    ({cmd[0]} exited {proc.returncode}: "
                  f"{err.decode(errors='replace').strip()[:200]})")
            return None
        return Timing(wall, usage.ru_utime + usage.ru_stime)

    def best(self, cmd, out, repeat):
        """The least wall and the least CPU time over `repeat` runs."""
        times = [self.once(cmd, out) for _ in range(repeat)]
        if None in times:
            return None
        return Timing(min(t.wall for t in times), min(t.cpu for t in times))

    def peak_kib(self, cmd):
        """Maximum resident set size of one run, as /usr/bin/time -v reports it."""
        done = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
        return int(m.group(1)) if m and done.returncode == 0 else None


def suite_times(suite, corpus):
    """Per benchmark name, the suite's time on the 8 MiB code: lex/LANG (text to kept tokens),
    render/FMT/LANG (kept tokens to one block) and convert+render/FMT/LANG."""
    done = subprocess.run([suite, f"--corpus={corpus}", "--benchmark_format=json",
                           "--benchmark_filter=/code-8m$"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        print(f"    ({suite} exited {done.returncode})")
        return {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    times = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        unit = scale[b["time_unit"]]
        times[b["name"].removesuffix("/code-8m")] = Timing(b["real_time"] * unit,
                                                           b["cpu_time"] * unit)
    return times


def verdict(ok):
    return "met" if ok else "missed"


# The targets: name -> (limit, True when the figure must stay at or below it).
TARGETS = {
    "time / whole-buffer floor": (0.75, True),
    "highlight's time / ours": (40.0, False),
    "fastest other's time / ours": (8.0, False),
    "peak memory / input": (2.0, True),
    "pathological / real code, per byte": (2.0, True),
    "8 MiB / 1 MiB time": (9.0, True),
}


HIGHLIGHT = "highlight's time / ours"
FASTEST = "fastest other's time / ours"
PATHOLOGICAL = "pathological / real code, per byte"


class Summary:
    """The worst figure seen per target."""

    def __init__(self):
        self.worst = {}

    def add(self, target, figure):
        limit, at_most = TARGETS[target]
        old = self.worst.get(target)
        if old is None or (figure > old if at_most else figure < old):
            self.worst[target] = figure
        return verdict(figure <= limit if at_most else figure >= limit)

    def print(self):
        print("\nSummary: the worst figure per target")
        for target, (limit, at_most) in TARGETS.items():
            figure = self.worst.get(target)
            bound = f"{'<=' if at_most else '>='} {limit:g}"
            if figure is None:
                print(f"  {target:36} target {bound:8} not measured")
                continue
            ok = figure <= limit if at_most else figure >= limit
            print(f"  {target:36} target {bound:8} worst {figure:7.2f}  {verdict(ok)}")


def png_pixels(path):
    """Width times height from a PNG file's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big") * int.from_bytes(head[20:24], "big")


def first_lines(src, lines, dest):
    with open(src, "rb") as f:
        head = b"".join(line for _, line in zip(range(lines), f))
    with open(dest, "wb") as f:
        f.write(head)


def pictures_vs_pygments(args, run, work, name, show, t):
    """Pictures of the first 200 and 1,000 lines of the 1 MiB code: ours in the light theme
    at each scale that fits, Pygments' PNG formatter (its own look) on the same file, whole
    processes, with the files' bytes a pixel. No target: figures to watch."""
    pygmentize = "/usr/bin/pygmentize" if os.path.exists("/usr/bin/pygmentize") else "pygmentize"
    print(f"\n(g) pictures: {name} -f png --theme light vs {pygmentize} -f png on the first"
          f" 200 and 1,000 lines of the 1 MiB code, best of {args.repeat} (ours) and"
          f" {args.others_repeat} (theirs); bytes a pixel of each file")
    have_pygments = shutil.which(pygmentize) is not None
    out = str(work / "picture.png")
    for lang in LANGS:
        for lines in (200, 1000):
            src = work / f"{lang}-{lines}-lines.{EXT[lang]}"
            first_lines(args.corpus / f"{lang}-1m.{EXT[lang]}", lines, src)
            theirs = None
            if have_pygments:
                theirs = run.best([pygmentize, "-l", SYNTAX["pygmentize"][lang], "-f", "png",
                                   "-o", out, str(src)], out, args.others_repeat)
                their_density = os.path.getsize(out) / png_pixels(out) if theirs else None
            # 1,000 lines are too tall for a picture at 2x.
            for scale in (1, 2) if lines == 200 else (1,):
                mine = run.best([args.converter, "-l", lang, "-f", "png", "--theme", "light",
                                 "--scale", str(scale), "-o", out, str(src)], out, args.repeat)
                line = f"  {lang:7}{lines:5} lines {scale}x  {name} {show(mine)}"
                if mine:
                    line += f"  {os.path.getsize(out) / png_pixels(out):.4f} B/px"
                if theirs and mine:
                    line += (f"  pygmentize {show(theirs)} {their_density:.4f} B/px"
                             f"  {t(theirs) / t(mine):5.1f}x slower")
                elif not have_pygments:
                    line += "  pygmentize not installed"
                print(line)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--converter", required=True, help="the converter: -l L -f F -o OUT IN")
    ap.add_argument("--floor", required=True, help="the floor program: -f F IN OUT")
    ap.add_argument("--corpus", required=True, type=Path, help="cpp-1m.cpp, cpp-8m.cpp, ...")
    ap.add_argument("--inputs", required=True, type=Path, help="the generated 8 MiB texts")
    ap.add_argument("--repeat", type=int, default=5, help="runs of ours and the floor (best)")
    ap.add_argument("--others-repeat", type=int, default=1, help="runs of each other tool")
    ap.add_argument("--skip-others", action="store_true", help="no other highlighters")
    ap.add_argument("--suite", help="the Google Benchmark binary: the core's own times")
    ap.add_argument("--clock", choices=("cpu", "wall"), default="cpu",
                    help="the time the ratios use (default cpu: user + system time)")
    args = ap.parse_args()

    summary = Summary()
    work = Path(tempfile.mkdtemp(prefix="tintwell-bench-"))
    run = Runner()
    out = str(work / "out")
    name = Path(args.converter).name

    def t(timing):
        return getattr(timing, args.clock)

    def show(timing):
        return "failed" if timing is None else f"{timing.cpu:7.3f} s (wall {timing.wall:7.3f})"

    def ours(lang, fmt, src):
        return [args.converter, "-l", lang, "-f", fmt, "-o", out, str(src)]

    def floor(fmt, src):
        return [args.floor, "-f", fmt, str(src), out]

    def corpus(lang, size):
        return args.corpus / f"{lang}-{size}.{EXT[lang]}"

    print(f"Whole process, one file in, one file out. Times are CPU (user + system) and wall "
          f"seconds, the best of {args.repeat} runs for ours and the floor; ratios use "
          f"{args.clock} time. Load average at start: {os.getloadavg()[0]:.2f}.")
    print(f"  ours:  {' '.join(ours('LANG', 'FMT', 'IN'))}")
    print(f"  floor: {' '.join(floor('FMT', 'IN'))}")
    print(f"  inputs: {args.corpus}/{{cpp,delphi}}-{{1m,8m}}.*, {args.inputs}/*-8m.*")

    t8 = {}
    floor8 = {}
    print("\n(a) converter vs floor on 8 MiB of real code (target: at most 0.75x the floor)")
    for lang in LANGS:
        for fmt in FORMATS:
            t8[lang, fmt] = mine = run.best(ours(lang, fmt, corpus(lang, "8m")), out, args.repeat)
            floor8[lang, fmt] = base = run.best(floor(fmt, corpus(lang, "8m")), out, args.repeat)
            line = f"  {lang:7}{fmt:5} {name} {show(mine)}  floor {show(base)}"
            if mine and base:
                r = t(mine) / t(base)
                line += f"  {r:5.2f}x  {summary.add('time / whole-buffer floor', r)}"
            print(line)

    if not args.skip_others:
        print(f"\n(b) other highlighters on the same 8 MiB files, best of {args.others_repeat}"
              " (target: highlight at least 40x slower than ours, the fastest at least 8x;"
              " enscript's RTF left out of the fastest: it loses backslashes)")
        for lang in LANGS:
            src8 = corpus(lang, "8m")
            for fmt in FORMATS:
                mine = t8.get((lang, fmt))
                print(f"  {lang} {fmt}: {name} {show(mine)}")
                if mine is None:
                    continue
                results = {}
                for tool in SYNTAX:
                    cmd = other_command(tool, lang, fmt, str(src8), out)
                    if cmd is None:
                        continue
                    if shutil.which(cmd[0]) is None:
                        print(f"    {tool:24} not installed")
                        continue
                    theirs = run.best(cmd, out, args.others_repeat)
                    if theirs is None:
                        continue
                    r = t(theirs) / t(mine)
                    if not (tool == "enscript" and fmt == "rtf"):
                        results[tool] = r
                    grown = os.path.getsize(out) / os.path.getsize(src8)
                    line = (f"    {tool:24} {theirs.cpu:7.2f} s (wall {theirs.wall:7.2f})"
                            f" {r:7.1f}x slower  output {grown:4.1f}x input")
                    if tool == "highlight":
                        line += f"  target 40x: {summary.add(HIGHLIGHT, r)}"
                    print(line)
                if results:
                    fastest = min(results, key=results.get)
                    r = results[fastest]
                    print(f"    fastest: {fastest}, {r:.1f}x slower  target 8x: "
                          f"{summary.add(FASTEST, r)}")

    print("\n(c) peak memory on 8 MiB of real code, max RSS by /usr/bin/time -v"
          " (target: at most 2x the input)")
    for lang in LANGS:
        src8 = corpus(lang, "8m")
        for fmt in FORMATS:
            kib = run.peak_kib(ours(lang, fmt, src8))
            if kib is None:
                print(f"  {lang:7}{fmt:5} failed")
                continue
            r = kib * 1024 / os.path.getsize(src8)
            print(f"  {lang:7}{fmt:5} {kib / 1024:6.1f} MiB  {r:5.2f}x input  "
                  f"{summary.add('peak memory / input', r)}")

    print("\n(d) linearity: 8 MiB vs 1 MiB of real code (target: at most 9x)")
    for lang in LANGS:
        for fmt in FORMATS:
            small = run.best(ours(lang, fmt, corpus(lang, "1m")), out, args.repeat)
            big = t8.get((lang, fmt))
            line = f"  {lang:7}{fmt:5} 1 MiB {show(small)}  8 MiB {show(big)}"
            if small and big:
                r = t(big) / t(small)
                line += f"  {r:5.2f}x  {summary.add('8 MiB / 1 MiB time', r)}"
            print(line)

    print("    pathological 8 MiB texts vs 8 MiB of real code, per byte (target: at most 2x)")
    for lang in LANGS:
        size8 = os.path.getsize(corpus(lang, "8m"))
        for kind in PATHOLOGIES[lang]:
            src = args.inputs / f"{lang}-{kind}-8m.{EXT[lang]}"
            for fmt in FORMATS:
                odd = run.best(ours(lang, fmt, src), out, args.repeat)
                code = t8.get((lang, fmt))
                line = f"  {lang:7}{kind:14}{fmt:5} {show(odd)}"
                if odd and code:
                    r = (t(odd) / os.path.getsize(src)) / (t(code) / size8)
                    line += f"  {r:5.2f}x code  {summary.add(PATHOLOGICAL, r)}"
                    # Memory has no target here; shown because token-dense texts cost most.
                    kib = run.peak_kib(ours(lang, fmt, src))
                    if kib:
                        line += f"  (max RSS {kib * 1024 / os.path.getsize(src):4.1f}x input)"
                print(line)

    if args.suite:
        print("\n(e) the converter's whole process vs the core's convert-and-render in one process,"
              " from the suite (target: at most 1.5x)")
        core = suite_times(args.suite, args.corpus)
        for lang in LANGS:
            for fmt in FORMATS:
                mine, inner = t8.get((lang, fmt)), core.get(f"convert+render/{fmt}/{lang}")
                if mine is None or inner is None:
                    print(f"  {lang:7}{fmt:5} failed")
                    continue
                r = t(mine) / t(inner)
                print(f"  {lang:7}{fmt:5} core {show(inner)}  {name} {show(mine)}"
                      f"  {r:5.2f}x  {verdict(r <= 1.5)}")

        print("\n(f) the tray program's steps on 8 MiB of real code, from the suite: the text to"
              " kept tokens, and each render to one block, vs the floor's whole process"
              " (target: each at most 1x)")
        for lang in LANGS:
            # Lexing has no format of its own: it is set against the HTML floor.
            for step, fmt in [("lex", "html")] + [(f"render/{f}", f) for f in FORMATS]:
                inner, base = core.get(f"{step}/{lang}"), floor8.get((lang, fmt))
                if inner is None or base is None:
                    print(f"  {lang:7}{step:11} failed")
                    continue
                r = t(inner) / t(base)
                print(f"  {lang:7}{step:11} {show(inner)}  floor ({fmt}) {show(base)}"
                      f"  {r:5.2f}x  {verdict(r <= 1.0)}")

    if not args.skip_others:
        pictures_vs_pygments(args, run, work, name, show, t)

    summary.print()

    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
