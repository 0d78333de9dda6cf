#!/usr/bin/env python3
"""Makes the fonts the game ships with: Roboto in two weights as they are, and the part of a CJK face
that holds every character the game's own texts use (its sources and shipped configuration), so the
game draws its texts without the system's fonts. Run by the build."""
import argparse
import pathlib
import shutil
import subprocess
import sys

TEXT_SUFFIXES = {".cpp", ".h", ".json"}


def characters(roots):
    chars = {chr(c) for c in range(0x20, 0x7F)}  # every CJK text may mix in Latin letters and digits
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(chars))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True, help="folder of the made fonts")
    parser.add_argument("--latin", required=True, help="Roboto Medium")
    parser.add_argument("--latin-bold", required=True, help="Roboto Bold")
    parser.add_argument("--cjk", required=True, help="the CJK face (a font or a collection)")
    parser.add_argument("--cjk-index", default="0", help="the face inside a collection")
    parser.add_argument("--pyftsubset", default="pyftsubset")
    parser.add_argument("roots", nargs="+", help="folders whose texts the CJK subset must cover")
    args = parser.parse_args()

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(args.latin, out / "latin.ttf")
    shutil.copyfile(args.latin_bold, out / "latin_bold.ttf")
    text_file = out / "cjk_characters.txt"
    text_file.write_text(characters(args.roots), encoding="utf-8")
    subprocess.run([args.pyftsubset, args.cjk, f"--font-number={args.cjk_index}", f"--text-file={text_file}",
                    "--layout-features=*", f"--output-file={out / 'cjk.ttf'}"], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
