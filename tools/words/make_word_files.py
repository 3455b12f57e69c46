#!/usr/bin/env python3
"""Writes the three word files of the client from words.tsv.

words.tsv (UTF-8) holds one word a line: code, English, simplified Chinese
and traditional Chinese, separated by TAB; lines starting with "#" are notes.
Each word file is written in the code page the client reads it with, lines
"code TAB text" ending in CR LF.

    python3 tools/words/make_word_files.py [output folder]

The output folder defaults to data/lang of the repository.
"""

import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE / "words.tsv"
DEFAULT_OUTPUT = HERE.parent.parent / "data" / "lang"

# File name and code page per language column of words.tsv.
LANGUAGES = [
    ("DefinEng.dat", "cp1252"),
    ("DefinChi.dat", "gbk"),
    ("DefinTB.dat", "big5"),
]

CODE = re.compile(r"[A-Z][0-9]{3}")


def read_words(path):
    words = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        where = f"{path.name}:{number}"
        if len(fields) != 1 + len(LANGUAGES):
            sys.exit(f"{where}: expected {1 + len(LANGUAGES)} fields, found {len(fields)}")
        code, texts = fields[0], fields[1:]
        if not CODE.fullmatch(code):
            sys.exit(f"{where}: bad word code {code!r}")
        if code in seen:
            sys.exit(f"{where}: word code {code} given twice")
        seen.add(code)
        for text in texts:
            # The client trims blanks, and "&" would turn into a mnemonic in captions.
            if not text or text != text.strip(" ") or "&" in text:
                sys.exit(f"{where}: bad text {text!r} for {code}")
        words.append((code, texts))
    return words


def write_word_file(path, codec, entries):
    lines = []
    for code, text in entries:
        try:
            encoded = f"{code}\t{text}".encode(codec)
        except UnicodeEncodeError as error:
            sys.exit(f"{path.name}: {code} {text!r} does not fit {codec}: {error}")
        lines.append(encoded + b"\r\n")
    path.write_bytes(b"".join(lines))


def main():
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUTPUT
    output.mkdir(parents=True, exist_ok=True)
    words = read_words(SOURCE)
    for column, (name, codec) in enumerate(LANGUAGES):
        write_word_file(output / name, codec, [(code, texts[column]) for code, texts in words])
    print(f"{len(words)} words written to {output}")


if __name__ == "__main__":
    main()
