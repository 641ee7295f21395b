"""Dumps a table file as an independent reader (Debian's python3-dbfread) sees
it: header date and count, the fields, then the live and the deleted records
with their values as CP437 bytes. Used by the table engine's tests."""
import sys

from dbfread import DBF

table = DBF(sys.argv[1], encoding='cp437', char_decode_errors='strict', load=True)
out = sys.stdout.buffer
out.write(f'DATE {table.date.isoformat()}\n'.encode())
out.write(f'COUNT {table.header.numrecords}\n'.encode())
for field in table.fields:
    out.write(f'FIELD {field.name} {field.type} {field.length} {field.decimal_count}\n'.encode())
for kind, records in (('LIVE', table.records), ('DELETED', table.deleted)):
    for record in records:
        out.write(kind.encode() + b''.join(b'|' + str(v).encode('cp437') for v in record.values()) + b'\n')
