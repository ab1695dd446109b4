#!/usr/bin/env python3
"""Seeds of the document loader's clear form: each package's parts in the clear, in the order of
its archive, so that the fuzzer changes the XML itself (document_loader_fuzz.cpp says the form).

    make_part_seeds.py OUT_DIR PACKAGE...

Each seed is named after the SHA-1 of its bytes, as libFuzzer names its corpus files.
"""
import hashlib
import os
import sys
import zipfile


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        if not zipfile.is_zipfile(path):
            continue
        with zipfile.ZipFile(path) as z:
            seed = b"K7PARTS\n" + b"".join(
                b"\n@@part " + info.filename.encode() + b"\n" + z.read(info) for info in z.infolist())
        with open(os.path.join(out, hashlib.sha1(seed).hexdigest()), "wb") as f:
            f.write(seed)


if __name__ == "__main__":
    main()
