#!/usr/bin/python3
"""A learner who does an exercise in LibreOffice Writer instead of Word.

    libreoffice_learner.py QUESTION EXERCISE_DOCUMENT OUT_BASE [PICTURE]

Starts LibreOffice headless (a profile of its own, driven through python3-uno), opens the
exercise document as delivered, does what the exercise asks with Writer's own means, and saves
the result twice, as a learner would in Save As: OUT_BASE.docx ("Word 2007-365") and OUT_BASE.doc
("Word 97-2003"). Exit status 0 when both are written, 3 when LibreOffice cannot do what the
exercise asks (it prints why), 2 for a bad command line, 1 for any other failure.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.table import BorderLine2

CANNOT = 3

# LibreOffice's units are 1/100 mm; Word's points are 1/72 in.
def hmm(points):
    return int(round(points * 2540 / 72))


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Cannot(Exception):
    """What the exercise asks is a feature of Word that LibreOffice does not have."""


def line(points):
    b = BorderLine2()
    b.LineStyle = 0  # com.sun.star.table.BorderLineStyle.SOLID
    b.LineWidth = hmm(points)
    b.OuterLineWidth = hmm(points)
    b.Color = 0
    return b


def table(doc, n=0):
    return doc.TextTables.getByIndex(n)


def paragraphs(doc):
    e = doc.Text.createEnumeration()
    while e.hasMoreElements():
        yield e.nextElement()


# ---- the exercises, as a learner does them in Writer ----

def q401(doc, _):
    # Table > Convert > Text to Table, tabs between the cells, on paragraphs 3 and 4.
    paras = [p for p in paragraphs(doc) if p.supportsService("com.sun.star.text.Paragraph")]
    first, second = paras[2], paras[3]
    rows = [first.getString().split("\t"), second.getString().split("\t")]
    text = doc.Text
    t = doc.createInstance("com.sun.star.text.TextTable")
    t.initialize(len(rows), max(len(r) for r in rows))
    cursor = text.createTextCursorByRange(first.getStart())
    cursor.gotoRange(second.getEnd(), True)
    cursor.setString("")
    text.insertTextContent(cursor, t, True)
    for r, cells in enumerate(rows):
        for c, s in enumerate(cells):
            t.getCellByPosition(c, r).setString(s)


def q403(doc, _):
    t = table(doc)
    t.Rows.insertByIndex(1, 1)
    t.getCellByName("B2").setString("Monterey")
    t.getCellByName("C2").setString("575")
    t.getCellByName("D2").setString("+3 %")


def q405(doc, _):
    t = table(doc)
    for name in ("A1", "B1", "C1"):
        cell = t.getCellByName(name)
        cell.BottomBorder = line(3)
        cell.TopBorder = line(0.5)
        cell.BackColor = 0xFF0000


def q406(doc, _):
    raise Cannot("Writer's table styles are its own: it has no table style \"Tableau liste 2\" "
                 "(Word's \"Table List 2\"), and a .docx or .doc it saves names none")


def q407(doc, _):
    t = table(doc)
    cursor = t.createCursorByCellName("A1")
    cursor.gotoCellByName("A3", True)
    cursor.mergeRange()


def q410(doc, _):
    t = table(doc)
    t.HoriOrient = 2  # com.sun.star.text.HoriOrientation.CENTER


def q411(doc, _):
    anchor = doc.Bookmarks.getByName("s01").getAnchor()
    t = doc.createInstance("com.sun.star.text.TextTable")
    t.initialize(6, 2)
    doc.Text.insertTextContent(anchor, t, False)
    rows = [("Destinations", "Inscriptions"), ("Hong Kong", "14781"), ("São Paulo", "13854"),
            ("Las Palmas", "13503"), ("Manhattan", "12984"), ("St Lucia", "11548")]
    for r, (a, b) in enumerate(rows):
        t.getCellByPosition(0, r).setString(a)
        t.getCellByPosition(1, r).setString(b)
    t.getCellRangeByName("A1:B6").CharColor = 0x0000FF


def q413(doc, _):
    t = table(doc)
    t.getCellByName("B7").setFormula("sum <B2:B6>")
    t.getCellByName("B8").setFormula("mean <B2:B6>")


SHAPES_IN_WORDS_PART = (
    "the exercise document keeps its shapes in a part of this Word's own, which LibreOffice does "
    "not read: Writer opens the document without them")


def shapes_cannot(doc, _):
    raise Cannot(SHAPES_IN_WORDS_PART)


def has_drawing_shapes(doc):
    return doc.DrawPage.getCount() > 0


def q414(doc, _):
    s = doc.createInstance("com.sun.star.drawing.RectangleShape")
    s.AnchorType = uno.Enum("com.sun.star.text.TextContentAnchorType", "AT_PARAGRAPH")
    s.setSize(uno.createUnoStruct("com.sun.star.awt.Size", hmm(170.1), hmm(56.7)))
    doc.Text.insertTextContent(doc.Text.getStart(), s, False)
    s.setPosition(uno.createUnoStruct("com.sun.star.awt.Point", hmm(283.5), hmm(198.45)))
    s.Name = "Rectangle 1"


def needs_shape(f):
    def run(doc, picture):
        if not has_drawing_shapes(doc):
            raise Cannot(SHAPES_IN_WORDS_PART)
        return f(doc, picture)
    return run


@needs_shape
def q415(doc, _):
    s = doc.DrawPage.getByIndex(0)
    s.setSize(uno.createUnoStruct("com.sun.star.awt.Size", hmm(141.75), hmm(28.35)))


@needs_shape
def q417(doc, _):
    s = doc.DrawPage.getByIndex(0)
    geometry = list(s.CustomShapeGeometry)
    for p in geometry:
        if p.Name == "Type":
            p.Value = "cloudCallout"
    s.CustomShapeGeometry = tuple(geometry)
    s.FillStyle = uno.Enum("com.sun.star.drawing.FillStyle", "NONE")
    s.LineColor = 0xFF0000
    s.LineWidth = hmm(1.25)


@needs_shape
def q419(doc, _):
    frame = doc.createInstance("com.sun.star.text.TextFrame")
    frame.SizeType = 1  # com.sun.star.text.SizeType.FIX: the height does not grow with the text
    frame.setSize(uno.createUnoStruct("com.sun.star.awt.Size", hmm(85.05), hmm(28.35)))
    doc.Text.insertTextContent(doc.Text.getStart(), frame, False)
    frame.Text.setString("Dernières places")
    c = frame.Text.createTextCursor()
    c.gotoEnd(True)
    c.CharWeight = 150.0  # com.sun.star.awt.FontWeight.BOLD
    c.CharHeight = 12.0
    c.ParaAdjust = uno.Enum("com.sun.star.style.ParagraphAdjust", "CENTER")


def q420(doc, picture):
    if not picture:
        raise Cannot("no picture given")
    anchor = doc.Bookmarks.getByName("s01").getAnchor()
    g = doc.createInstance("com.sun.star.text.TextGraphicObject")
    provider = CTX.ServiceManager.createInstanceWithContext(
        "com.sun.star.graphic.GraphicProvider", CTX)
    g.Graphic = provider.queryGraphic((prop("URL", uno.systemPathToFileUrl(picture)),))
    g.AnchorType = uno.Enum("com.sun.star.text.TextContentAnchorType", "AS_CHARACTER")
    cursor = doc.Text.createTextCursorByRange(anchor.getStart())
    doc.Text.insertTextContent(cursor, g, False)


@needs_shape
def q422(doc, _):
    for i in range(doc.DrawPage.getCount()):
        s = doc.DrawPage.getByIndex(i)
        if s.supportsService("com.sun.star.text.TextGraphicObject"):
            s.AnchorType = uno.Enum("com.sun.star.text.TextContentAnchorType", "AT_PARAGRAPH")
            s.TextWrap = uno.Enum("com.sun.star.text.WrapTextMode", "PARALLEL")


EXERCISES = {401: q401, 403: q403, 405: q405, 406: q406, 407: q407, 410: q410, 411: q411,
             413: q413, 414: q414, 415: q415, 417: q417, 419: q419, 420: q420, 422: q422}

CTX = None

# What Writer makes but cannot save in Word's formats.
SAVE_FAILS = {417: "Writer cannot save the shape made a cloud callout as Word 2007-365"}


def office():
    """LibreOffice started for this run; its desktop, and how to stop it."""
    global CTX
    profile = tempfile.mkdtemp(prefix="k72058-lo-learner-")
    pipe = "k72058learner%d" % os.getpid()
    proc = subprocess.Popen(
        ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
         "--invisible", "--norestore", "--nologo", "--nodefault",
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + 90
    while True:
        try:
            CTX = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except NoConnectException:
            if time.time() > deadline or proc.poll() is not None:
                proc.kill()
                shutil.rmtree(profile, ignore_errors=True)
                raise
            time.sleep(0.2)
    desktop = CTX.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", CTX)

    def stop():
        try:
            desktop.terminate()
        except Exception:
            pass
        try:
            proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(profile, ignore_errors=True)
    return desktop, stop


def main(argv):
    if len(argv) not in (4, 5) or not argv[1].isdigit() or int(argv[1]) not in EXERCISES:
        print(__doc__, file=sys.stderr)
        return 2
    question, source, out = int(argv[1]), os.path.abspath(argv[2]), os.path.abspath(argv[3])
    picture = os.path.abspath(argv[4]) if len(argv) == 5 else None
    work = tempfile.mkdtemp(prefix="k72058-lo-doc-")
    try:
        # Writer finds the format by the file's content; the name tells it the family.
        opened = os.path.join(work, "Inscriptions.docx")
        shutil.copyfile(source, opened)
        desktop, stop = office()
        try:
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(opened), "_blank", 0,
                                               (prop("Hidden", True),))
            if doc is None:
                print("LibreOffice cannot open %s" % source, file=sys.stderr)
                return 1
            try:
                EXERCISES[question](doc, picture)
            except Cannot as why:
                print(why, file=sys.stderr)
                return CANNOT
            try:
                doc.storeToURL(uno.systemPathToFileUrl(out + ".docx"),
                               (prop("FilterName", "MS Word 2007 XML"),))
                doc.storeToURL(uno.systemPathToFileUrl(out + ".doc"),
                               (prop("FilterName", "MS Word 97"),))
            except Exception as e:
                if question in SAVE_FAILS:
                    print(SAVE_FAILS[question] + ": " + str(e).splitlines()[0], file=sys.stderr)
                    return CANNOT
                raise
            doc.close(True)
        finally:
            stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
