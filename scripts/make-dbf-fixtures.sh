#!/usr/bin/env bash
# Writes the foreign table files that the table engine tests read, with two
# independent writers: Debian's python3-dbf and shapelib's dbfcreate/dbfadd.
# The files are committed; run this only to change them.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/dbf"
mkdir -p "$out"
rm -f "$out/pydbf.dbf" "$out/shapelib.dbf"

# Character, numeric, date and logical fields, a CP437 letter, an empty date
# and logical, and a record marked deleted.
/usr/bin/python3 - "$out/pydbf.dbf" <<'PY'
import datetime
import sys

import dbf

table = dbf.Table(sys.argv[1],
                  'FILENAME C(12); PATH C(40); BYTES N(8,0); RATIO N(6,2); TAKEN D; FAVOURITE L',
                  dbf_type='db3', codepage='cp437')
table.open(dbf.READ_WRITE)
table.append(('SUNSET.GIF', r'\PICS\1992', 42, 1.5, datetime.date(1992, 7, 14), True))
table.append(('MÜHLE.PCX', r'\ALT', 123456, 0.25, datetime.date(2000, 1, 1), False))
table.append(('GONE.BMP', r'\TMP', 7, 3.0, datetime.date(1999, 12, 31), True))
table.append(('LAST.TGA', '', 0, 0, None, None))
dbf.delete(table[2])
table.close()
PY

# shapelib writes numbers right-aligned, with their decimals.
dbfcreate "$out/shapelib.dbf" -s NAME 12 -n AREA 10 3 -n COUNT 5 0 -s TITLE 10
dbfadd "$out/shapelib.dbf" LAKE.GIF 12.5 42 "Blue lake"
dbfadd "$out/shapelib.dbf" HILL.PCX -3.25 0 ""
