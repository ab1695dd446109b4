#!/usr/bin/env python3
"""Reads JSON lines (standard input or a file) and prints them with what the window system says
in its own way made alike: every window handle's value (the members hwnd, owner, parent, closed
and handle) is replaced by its rank of first appearance, since the system gives windows values
of its own and what a session shows is which window is which (0 and -1, no window, stay as
they are); and a window's extended style drops WS_EX_WINDOWEDGE, which Windows adds by itself
to every window with a raised edge. A line that is not JSON stays as it is."""
import json
import sys

HANDLES = {"hwnd", "owner", "parent", "closed", "handle"}
WS_EX_WINDOWEDGE = 0x100


def main():
    source = open(sys.argv[1], encoding="utf-8") if len(sys.argv) > 1 else sys.stdin
    ranks = {}

    def rank(value):
        if isinstance(value, bool) or not isinstance(value, int) or value in (0, -1):
            return value
        return "window %d" % ranks.setdefault(value, len(ranks) + 1)

    def edge(value):
        return value & ~WS_EX_WINDOWEDGE if isinstance(value, int) else value

    def walk(node):
        if isinstance(node, dict):
            return {k: rank(v) if k in HANDLES else edge(v) if k == "exstyle" else walk(v)
                    for k, v in node.items()}
        if isinstance(node, list):
            return [walk(v) for v in node]
        return node

    for line in source:
        line = line.rstrip("\n")
        try:
            node = json.loads(line)
        except ValueError:
            print(line)
            continue
        print(json.dumps(walk(node), ensure_ascii=False, separators=(",", ":")))


if __name__ == "__main__":
    main()
