// Header readers of the photo formats, each by its format's signature: a file
// whose bytes do not follow it, or whose header is cut or lies about its
// lengths and offsets, gives false. They read through THeaderBytes only, so
// none reads more than kMaxHeaderRead bytes of a file.
#pragma once
#include <cstdint>

#include "pictures/headerbytes.h"

struct TPhotoHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bits = 0;  // bits per pixel, the colour exponent
  // Where the file's EXIF block lies: TIFF-structured bytes, perhaps behind
  // an "Exif\0\0" header; length 0 for none. Not read by the header reader.
  uint64_t exifOffset = 0;
  uint64_t exifLength = 0;
};

// Markers from SOI on, segments skipped by their lengths, to the first frame
// header (SOFn other than DHT, JPG and DAC): precision × components; the
// first APP1 "Exif" segment before it is the EXIF block.
bool ReadJpegHeader(THeaderBytes& bytes, TPhotoHeader& header);
// IHDR: bit depth × channels of the colour type; a palette image its depth.
// The chunks up to IEND are walked for an eXIf chunk, within the bound.
bool ReadPngHeader(THeaderBytes& bytes, TPhotoHeader& header);
// Either byte order; the first directory's ImageWidth, ImageLength and
// BitsPerSample × SamplesPerPixel. The file is its own EXIF block.
bool ReadTiffHeader(THeaderBytes& bytes, TPhotoHeader& header);
// RIFF/WEBP with a VP8, VP8L or VP8X chunk: 24 bits, 32 with alpha. Behind
// a VP8X the chunks are walked for an EXIF chunk.
bool ReadWebpHeader(THeaderBytes& bytes, TPhotoHeader& header);
// ISO base media boxes: a HEIF or an AVIF brand in ftyp, then the primary
// item's ispe and pixi (24 bits without one) in meta/iprp/ipco; an item of
// type "Exif" (iinf) where iloc places it holds the EXIF block.
bool ReadHeifHeader(THeaderBytes& bytes, TPhotoHeader& header);
bool ReadAvifHeader(THeaderBytes& bytes, TPhotoHeader& header);
