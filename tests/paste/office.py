#!/usr/bin/python3
"""Pastes the clipboard into a new LibreOffice Writer document or Impress presentation and
prints, as JSON, what it kept: the text and each visible character's colour, weight, slant
and font, in the form the editor pages' read-back has.
  office.py writer|impress PROFILE_DIR     paste and read back
  office.py quit PROFILE_DIR               end the office started for the suite
The office runs on the X display (its paste reads the real clipboard), started on first use
and kept for the next paste."""
import hashlib
import json
import os
import subprocess
import sys
import time

import uno
from com.sun.star.connection import NoConnectException


def pipe_of(profile):
    """The office's pipe, one per profile: suites of other checkouts may run at the same time
    on other displays, and must not reach each other's office."""
    return "tintwell_paste_" + hashlib.sha1(os.path.abspath(profile).encode()).hexdigest()[:12]


def connect(profile, start):
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    pipe = pipe_of(profile)
    url = f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext"
    for attempt in range(150):
        try:
            return resolver.resolve(url)
        except NoConnectException:
            if not start:
                return None
            if attempt == 0:
                subprocess.Popen(
                    ["soffice", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                     f"-env:UserInstallation=file://{profile}", f"--accept=pipe,name={pipe};urp;"],
                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, start_new_session=True)
            time.sleep(0.2)
    raise SystemExit("office.py: LibreOffice did not start")


def rgb(colour):
    if colour < 0:
        return "rgb(0, 0, 0)"
    return f"rgb({(colour >> 16) & 255}, {(colour >> 8) & 255}, {colour & 255})"


def read_text(text):
    """The paragraphs' text, line ends as "\\n", and the look of each visible character."""
    lines, chars, nbsp, spaces = [], [], 0, 0
    paragraphs = text.createEnumeration()
    while paragraphs.hasMoreElements():
        paragraph = paragraphs.nextElement()
        if not paragraph.supportsService("com.sun.star.text.Paragraph"):
            continue
        line = ""
        portions = paragraph.createEnumeration()
        while portions.hasMoreElements():
            portion = portions.nextElement()
            piece = portion.getString()
            line += piece
            for c in piece:
                if c == "\u00a0":
                    nbsp += 1
                if c == " ":
                    spaces += 1
                if c.isspace() or c in "\u200b\u2060\ufeff":
                    continue
                chars.append({
                    "c": c,
                    "color": rgb(portion.CharColor),
                    "bold": portion.CharWeight >= 150,
                    "italic": portion.CharPosture.value in ("ITALIC", "OBLIQUE"),
                    "family": portion.CharFontName,
                })
        lines.append(line)
    return {"text": "\n".join(lines).replace("\r", "\n"), "chars": chars, "nbsp": nbsp,
            "spaces": spaces}


def paste(app, profile):
    context = connect(profile, start=True)
    manager = context.ServiceManager
    desktop = manager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    factory = {"writer": "private:factory/swriter", "impress": "private:factory/simpress"}[app]
    document = desktop.loadComponentFromURL(factory, "_blank", 0, ())
    try:
        time.sleep(1)
        frame = document.getCurrentController().getFrame()
        dispatcher = manager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
        dispatcher.executeDispatch(frame, ".uno:Paste", "", 0, ())
        time.sleep(1)
        if app == "writer":
            return read_text(document.getText())
        # Impress puts pasted text in a new text shape of the slide.
        page = document.getDrawPages().getByIndex(0)
        for i in range(page.getCount()):
            shape = page.getByIndex(i)
            if hasattr(shape, "getString") and shape.getString():
                return read_text(shape.getText())
        return {"text": "", "chars": [], "nbsp": 0, "spaces": 0}
    finally:
        document.setModified(False)
        document.close(True)


def main():
    action, profile = sys.argv[1], os.path.abspath(sys.argv[2])
    if action == "quit":
        context = connect(profile, start=False)
        if context:
            desktop = context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
            try:
                desktop.terminate()
            except Exception:  # the bridge goes down with the office
                pass
        return
    print(json.dumps(paste(action, profile)))


main()
