#!/usr/bin/python3
"""Puts an EXIF block (APP1) right after the SOI of a JPEG file, as a camera
writes one before everything else: camera make and model, the date, and a
maker note that pads the segment to the length asked for.

Usage: add-exif-block.py IN.jpg OUT.jpg SEGMENT_LENGTH [DATE]
SEGMENT_LENGTH is the APP1 segment's length field (its own two bytes and the
payload): an even number up to 65534, since TIFF values keep even offsets. DATE as EXIF writes it, "1992:08:14 18:30:00".
"""
import struct
import sys


def ifd(entries, start, extra_at):
    """A little-endian IFD at offset start: entries are (tag, type, count,
    bytes); values longer than four bytes go to extra_at and beyond."""
    head = struct.pack('<H', len(entries))
    extra = b''
    for tag, kind, count, value in entries:
        if len(value) <= 4:
            field = value.ljust(4, b'\0')
        else:
            field = struct.pack('<I', extra_at + len(extra))
            extra += value + (b'\0' if len(value) % 2 else b'')
        head += struct.pack('<HHI', tag, kind, count) + field
    return head + struct.pack('<I', 0), extra


def exif_payload(length, date):
    ascii_type, long_type, undefined_type = 2, 4, 7
    make, model = b'Grafidex\0', b'Demo-Kamera 1\0'
    stamp = date.encode() + b'\0'
    # Offsets count from the TIFF header; IFD0 has four entries, the Exif IFD two.
    ifd0_at = 8
    ifd0_size = 2 + 4 * 12 + 4
    exif_ifd_guess = 0
    for _ in range(2):  # the Exif IFD's place depends on IFD0's extra bytes
        ifd0, extra0 = ifd([(0x010F, ascii_type, len(make), make),
                            (0x0110, ascii_type, len(model), model),
                            (0x0132, ascii_type, len(stamp), stamp),
                            (0x8769, long_type, 1, struct.pack('<I', exif_ifd_guess))],
                           ifd0_at, ifd0_at + ifd0_size)
        exif_ifd_guess = ifd0_at + ifd0_size + len(extra0)
    exif_ifd_size = 2 + 2 * 12 + 4
    # Segment: marker length field (2) + "Exif\0\0" (6) + TIFF data.
    tiff_fixed = 8 + len(ifd0) + len(extra0) + exif_ifd_size + len(stamp) + (len(stamp) % 2)
    note_length = length - 2 - 6 - tiff_fixed
    for _ in range(3):  # an odd note gets a byte of padding: one less then
        if note_length < 8:
            sys.exit('add-exif-block: segment length too small')
        note = (b'GRDX' * (note_length // 4 + 1))[:note_length]
        exif, extra1 = ifd([(0x9003, ascii_type, len(stamp), stamp),
                            (0x927C, undefined_type, len(note), note)],
                           exif_ifd_guess, exif_ifd_guess + exif_ifd_size)
        tiff = b'II*\0' + struct.pack('<I', ifd0_at) + ifd0 + extra0 + exif + extra1
        payload = b'Exif\0\0' + tiff
        if len(payload) + 2 == length:
            return payload
        note_length -= len(payload) + 2 - length
    sys.exit('add-exif-block: no block of %d bytes' % length)


def main():
    source, target, length = sys.argv[1], sys.argv[2], int(sys.argv[3])
    date = sys.argv[4] if len(sys.argv) > 4 else '1992:08:14 18:30:00'
    if not 64 <= length <= 65534 or length % 2:
        sys.exit('add-exif-block: an even segment length from 64 to 65534')
    data = open(source, 'rb').read()
    if data[:2] != b'\xff\xd8':
        sys.exit('add-exif-block: %s is no JPEG file' % source)
    segment = b'\xff\xe1' + struct.pack('>H', length) + exif_payload(length, date)
    open(target, 'wb').write(data[:2] + segment + data[2:])


main()
