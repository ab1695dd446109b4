#!/usr/bin/env python3
"""Holds the type library that a Windows client finds registered (typelib_check.exe's JSON)
against the library the component describes (`k72058 typelib --json`): the library's identity,
every class with its CLSID, creatability and interfaces, every interface with its IID and its
members (member id, name, kind, parameter names, slot), every record with its GUID and fields.
Names compare without regard to case, as the type library's name table keeps the first spelling
of a name for all its uses. Exit 1 with every difference listed."""
import json
import sys

expected = json.load(open(sys.argv[1], encoding="utf-8"))
found = json.load(open(sys.argv[2], encoding="utf-8"))
problems = []


def same_name(a, b):
    return a.lower() == b.lower()


def tlb_name(name, library):
    # The interfaces of the host's library are declared in this one under the host's prefix.
    return name if library == expected["library"]["name"] else library + "_" + name


types = {t["name"].lower(): t for t in found["types"]}
lib, flib = expected["library"], found["library"]
for key in ("name", "guid", "version", "lcid", "helpstring"):
    if str(lib[key]).lower() != str(flib[key]).lower():
        problems.append(f"library {key}: {lib[key]!r} registered as {flib[key]!r}")

owner = {i["name"]: i.get("library", lib["name"]) for i in expected["interfaces"]}
for itf in expected["interfaces"]:
    name = tlb_name(itf["name"], itf.get("library", lib["name"]))
    t = types.get(name.lower())
    if t is None:
        problems.append(f"interface {name} is not in the registered library")
        continue
    if t["guid"].upper() != itf["iid"].upper():
        problems.append(f"interface {name}: IID {itf['iid']} registered as {t['guid']}")
    got = {int(m["memid"], 16): m for m in t.get("members", [])}
    if len(got) != len(itf["members"]):
        problems.append(f"interface {name}: {len(itf['members'])} members, {len(got)} registered")
    for m in itf["members"]:
        g = got.get(int(m["memid"], 16) & 0xFFFFFFFF)
        where = f"interface {name} member {m['name']} ({m['memid']})"
        if g is None:
            problems.append(f"{where} is not registered")
            continue
        if not same_name(g["name"], m["name"]):
            problems.append(f"{where} registered as {g['name']}")
        if g["kind"] != m["kind"]:
            problems.append(f"{where}: kind {m['kind']} registered as {g['kind']}")
        if g["slot"] != m["slot"]:
            problems.append(f"{where}: slot {m['slot']} registered as {g['slot']}")
        want = [p["name"] for p in m["params"]]
        registered = g["params"]
        if m["result"] != "void":  # the [retval] parameter closes the list
            registered = registered[:-1]
        if [p.lower() for p in registered] != [p.lower() for p in want]:
            problems.append(f"{where}: parameters {want} registered as {g['params']}")

for c in expected["classes"]:
    t = types.get(c["name"].lower())
    if t is None or t["kind"] != "coclass":
        problems.append(f"class {c['name']} is not in the registered library")
        continue
    if t["guid"].upper() != c["clsid"].upper():
        problems.append(f"class {c['name']}: CLSID {c['clsid']} registered as {t['guid']}")
    if ("cancreate" in t["flags"]) != bool(c["creatable"]):
        problems.append(f"class {c['name']}: creatable {c['creatable']} registered otherwise")
    if t["helpstring"] != c.get("helpstring", ""):
        problems.append(f"class {c['name']}: help string {c.get('helpstring')!r} registered "
                        f"as {t['helpstring']!r}")
    impl = t.get("implements", [])
    default = [i["name"] for i in impl if i["default"]]
    if default != [c["interface"]]:
        problems.append(f"class {c['name']}: default {c['interface']} registered as {default}")
    others = sorted(i["name"].lower() for i in impl if not i["default"])
    want = sorted(tlb_name(n, owner.get(n, lib["name"])).lower() for n in c["implements"])
    if others != want:
        problems.append(f"class {c['name']}: implements {want} registered as {others}")

classes = {c["name"].lower() for c in expected["classes"]}
for t in found["types"]:
    if t["kind"] == "coclass" and t["name"].lower() not in classes:
        problems.append(f"class {t['name']} is registered but not described by the component")

for r in expected["records"]:
    t = types.get(r["name"].lower())
    if t is None or t["kind"] != "record":
        problems.append(f"record {r['name']} is not in the registered library")
        continue
    if t["guid"].upper() != r["guid"].upper():
        problems.append(f"record {r['name']}: GUID {r['guid']} registered as {t['guid']}")
    want = [f["name"] for f in r["fields"]]
    if t.get("fields") != want:
        problems.append(f"record {r['name']}: fields {want} registered as {t.get('fields')}")

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
