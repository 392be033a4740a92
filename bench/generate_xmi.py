#!/usr/bin/env python3
"""Makes a large XMI 1.x model for the open benchmarks from a small one: the model's own
elements, repeated in packages "Copy 1", "Copy 2" ... until the file reaches SIZE megabytes.
Every id in a copy gets the copy's number, and so does every attribute that refers to an id,
so the copies are as complete as the model and refer only to themselves.

    bench/generate_xmi.py MODEL.xmi OUT.xmi SIZE_MB
    bench/generate_xmi.py ../shared/corpus/xmi/argouml-royals-loyals.xmi /tmp/big.xmi 200
"""
import copy
import sys
import xml.etree.ElementTree as ET

UML = "org.omg.xmi.namespace.UML"
MARK = "@@COPY@@"
SLOT = "generate-xmi-slot"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, target, size_mb = sys.argv[1], sys.argv[2], float(sys.argv[3])
    ET.register_namespace("UML", UML)
    tree = ET.parse(source)
    owned = tree.getroot().find(f".//{{{UML}}}Model/{{{UML}}}Namespace.ownedElement")
    if owned is None:
        sys.exit(f"{source}: no UML:Model with owned elements")

    ids = {e.get("xmi.id") for e in tree.iter() if e.get("xmi.id")}
    package = ET.Element(f"{{{UML}}}Package", {"xmi.id": "copy" + MARK, "name": "Copy " + MARK})
    inner = ET.SubElement(package, f"{{{UML}}}Namespace.ownedElement")
    for child in list(owned):
        inner.append(copy.deepcopy(child))
    for element in package.iter():
        for name, value in element.attrib.items():
            if value in ids:
                element.set(name, value + "-" + MARK)
    one_copy = ET.tostring(package, encoding="unicode")

    ET.SubElement(owned, SLOT)
    before, after = ET.tostring(tree.getroot(), encoding="unicode").split(f"<{SLOT} />")
    copies = max(1, int(size_mb * 1e6 / len(one_copy.encode())))
    with open(target, "w", encoding="utf-8") as out:
        out.write("<?xml version='1.0' encoding='UTF-8'?>\n" + before)
        for number in range(1, copies + 1):
            out.write(one_copy.replace(MARK, str(number)))
        out.write(after)
    print(f"{target}: {copies} copies of {source}")


if __name__ == "__main__":
    main()
