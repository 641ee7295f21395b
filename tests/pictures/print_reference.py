#!/usr/bin/python3
"""Fingerprints of files as the catalogue keeps them, computed apart from it:
XXH3-64 over the length (8 bytes little-endian) and the first and last
64 KiB (all of a file of at most 128 KiB). One line per file named."""
import sys

import xxhash

PART = 64 * 1024

for name in sys.argv[1:]:
    with open(name, "rb") as f:
        data = f.read()
    part = data if len(data) <= 2 * PART else data[:PART] + data[-PART:]
    print(xxhash.xxh3_64_hexdigest(len(data).to_bytes(8, "little") + part))
