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
};

// Markers from SOI on, segments skipped by their lengths, to the first frame
// header (SOFn other than DHT, JPG and DAC): precision × components.
bool ReadJpegHeader(THeaderBytes& bytes, TPhotoHeader& header);
// IHDR: bit depth × channels of the colour type; a palette image its depth.
bool ReadPngHeader(THeaderBytes& bytes, TPhotoHeader& header);
// Either byte order; the first directory's ImageWidth, ImageLength and
// BitsPerSample × SamplesPerPixel.
bool ReadTiffHeader(THeaderBytes& bytes, TPhotoHeader& header);
// RIFF/WEBP with a VP8, VP8L or VP8X chunk: 24 bits, 32 with alpha.
bool ReadWebpHeader(THeaderBytes& bytes, TPhotoHeader& header);
// ISO base media boxes: a HEIF or an AVIF brand in ftyp, then the primary
// item's ispe and pixi (24 bits without one) in meta/iprp/ipco.
bool ReadHeifHeader(THeaderBytes& bytes, TPhotoHeader& header);
bool ReadAvifHeader(THeaderBytes& bytes, TPhotoHeader& header);
