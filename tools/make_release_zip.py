#!/usr/bin/env python3
"""Pack a Skelvane release: Skelvane.exe, Corvel.dll, the skin folder and the
README in one folder "Skelvane-<version>-win64" inside the zip. Entries are
sorted and carry a fixed date, so the same inputs give the same zip; names are
stored as UTF-8 (flagged), which Windows' own zip support and 7-Zip read.

Usage: make_release_zip.py --out ZIP --exe EXE --dll DLL --skins FOLDER --readme FILE --version V
"""

import argparse
import os
import zipfile

FIXED_DATE = (2020, 1, 1, 0, 0, 0)
SKIN_FOLDER = "皮肤图片"


def add(archive, path, name):
    info = zipfile.ZipInfo(name, FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    with open(path, "rb") as f:
        archive.writestr(info, f.read())


def main():
    parser = argparse.ArgumentParser()
    for option in ("--out", "--exe", "--dll", "--skins", "--readme", "--version"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    top = "Skelvane-%s-win64/" % args.version
    entries = [(args.exe, top + "Skelvane.exe"), (args.dll, top + "Corvel.dll"),
               (args.readme, top + "README.md")]
    for name in sorted(os.listdir(args.skins)):
        entries.append((os.path.join(args.skins, name), top + SKIN_FOLDER + "/" + name))
    tmp = args.out + ".part"
    with zipfile.ZipFile(tmp, "w") as archive:
        for path, name in entries:
            add(archive, path, name)
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
