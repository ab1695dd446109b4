#!/usr/bin/python3
"""What the checks of question 405 read, read with python-docx: the side of the grading benchmark
that a trainer would otherwise script (grade_bench.cpp).

  grade_properties.py FILE [REPEAT]   reads FILE REPEAT times (default 1); prints one JSON line:
                                      {"verdict": "", "seconds": <the reads, without starting
                                      Python and importing python-docx>, "repeat": REPEAT}
  grade_properties.py --make JSON DOCX
                                      writes DOCX, a .docx of the exercise document JSON (the
                                      embedded Word's document in its JSON form): its paragraphs,
                                      the bookmark e01 over the table, the table with its texts,
                                      borders and shading. For the benchmark while the embedded
                                      Word saves JSON documents.

The verdict is the one the component gives: the general check (the bookmark e01, one table of 3
columns, 3 rows and 9 cells: "D" otherwise), then A (a bottom border of row 1 missing or not
3 pt), B (a top border of row 1 not a single 1/2 pt line), C (a cell of row 1 not shaded red),
"" when right.
"""
import json
import sys
import time

import docx
from docx.oxml.ns import qn

SINGLE, PT3, PT05 = "single", 24, 4  # w:sz counts eighths of a point, as Word's LineWidth
RED = "FF0000"


def border(tc, side):
    tcPr = tc.tcPr
    if tcPr is None:
        return None, 0
    b = tcPr.find(qn("w:tcBorders"))
    if b is None:
        return None, 0
    e = b.find(qn("w:" + side))
    if e is None:
        return None, 0
    return e.get(qn("w:val")), int(e.get(qn("w:sz"), "0"))


def fill(tc):
    tcPr = tc.tcPr
    shd = None if tcPr is None else tcPr.find(qn("w:shd"))
    return None if shd is None else (shd.get(qn("w:fill")) or "").upper()


def verdict(path):
    d = docx.Document(path)
    body = d.element.body
    names = [b.get(qn("w:name")) for b in body.iter(qn("w:bookmarkStart"))]
    tables = d.tables
    if "e01" not in names or len(tables) != 1:
        return "D"
    t = tables[0]
    cells = [tc for tr in t._tbl.tr_lst for tc in tr.tc_lst]
    if len(t.columns) != 3 or len(t.rows) != 3 or len(cells) != 9:
        return "D"
    first = t._tbl.tr_lst[0].tc_lst
    if any(border(tc, "bottom") != (SINGLE, PT3) for tc in first):
        return "A"
    if any(border(tc, "top") != (SINGLE, PT05) for tc in first):
        return "B"
    if any(fill(tc) != RED for tc in first):
        return "C"
    return ""


LINE_STYLES = {1: "single", 2: "dotted", 3: "dashSmallGap", 4: "dashed", 7: "double"}


def word_color(c):
    # Word's colours are 0x00BBGGRR; automatic is -16777216.
    if c is None or c < 0:
        return "auto"
    return "%02X%02X%02X" % (c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)


def make(source, target):
    d = json.load(open(source, encoding="utf-8"))
    story = d["stories"][0]
    text = story["text"]
    span = story["tables"][0]
    table = next(t for t in d["tables"] if t["id"] == span["id"])
    out = docx.Document()
    for p in text[: span["start"]].split("\r")[:-1]:
        out.add_paragraph(p)
    rows = [r.split("\x07")[:-1] for r in text[span["start"]: span["end"]].split("\ue007")[:-1]]
    rows = [[c for c in r if c != ""] if i == 0 else r[1:] if r and r[0] == "" else r
            for i, r in enumerate(rows)]
    grid = out.add_table(rows=len(table["rows"]), cols=max(len(r["cells"]) for r in table["rows"]))
    for ri, row in enumerate(table["rows"]):
        for ci, cell in enumerate(row["cells"]):
            c = grid.cell(ri, ci)
            words = rows[ri][ci] if ri < len(rows) and ci < len(rows[ri]) else ""
            c.text = words
            tcPr = c._tc.get_or_add_tcPr()
            borders = tcPr.makeelement(qn("w:tcBorders"), {})
            for side, b in cell.get("borders", {}).items():
                e = borders.makeelement(qn("w:" + side), {
                    qn("w:val"): LINE_STYLES.get(b.get("lineStyle", 0), "nil"),
                    qn("w:sz"): str(b.get("lineWidth", 0)),
                    qn("w:color"): word_color(b.get("color"))})
                borders.append(e)
            tcPr.append(borders)
            bg = cell.get("shading", {}).get("background", -16777216)
            tcPr.append(tcPr.makeelement(qn("w:shd"), {
                qn("w:val"): "clear", qn("w:color"): "auto", qn("w:fill"): word_color(bg)}))
    tbl = grid._tbl
    start = tbl.makeelement(qn("w:bookmarkStart"), {qn("w:id"): "0", qn("w:name"): "e01"})
    end = tbl.makeelement(qn("w:bookmarkEnd"), {qn("w:id"): "0"})
    tbl.addprevious(start)
    tbl.addnext(end)
    for p in text[span["end"]:].split("\r")[:-1]:
        out.add_paragraph(p)
    out.save(target)


def main(argv):
    if len(argv) == 4 and argv[1] == "--make":
        make(argv[2], argv[3])
        return 0
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    repeat = int(argv[2]) if len(argv) == 3 else 1
    start = time.perf_counter()
    for _ in range(repeat):
        v = verdict(argv[1])
    seconds = time.perf_counter() - start
    print(json.dumps({"verdict": v, "seconds": seconds, "repeat": repeat}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
