#!/usr/bin/env python3
"""Writes the sample bundle's launch images and first-run guide pages into resources/.

Each image is one solid colour, stored as a one-bit paletted PNG so that even the largest stays
a few hundred bytes. Launch images come at the pixel size of the screens that use them (points
times scale); a name without @Nx is a scale-1 image.

    scripts/make_images.py [FOLDER]    (default: resources/ beside this script's folder)
"""
import struct
import sys
import zlib
from pathlib import Path

# name: (pixel width, pixel height, colour)
IMAGES = {
    "Default@2x.png": (640, 960, (0x1f, 0x3a, 0x5f)),                 # phone-480
    "Default@3x.png": (1125, 2436, (0x1f, 0x3a, 0x5f)),               # phone-812
    "Default-568h@2x.png": (640, 1136, (0x2a, 0x4d, 0x69)),           # phone-568
    "Default-667h@2x.png": (750, 1334, (0x35, 0x60, 0x73)),           # phone-667
    "Default-736h@3x.png": (1242, 2208, (0x40, 0x73, 0x7d)),          # phone-736, portrait
    "Default-Landscape-736h@3x.png": (2208, 1242, (0x4b, 0x86, 0x87)),  # phone-736, landscape
    "Default-Portrait@2x.png": (1536, 2048, (0x56, 0x99, 0x91)),      # pad, portrait
    "Default-Landscape@2x.png": (2048, 1536, (0x61, 0xac, 0x9b)),     # pad, landscape
    "1.png": (375, 667, (0xf2, 0xc1, 0x4e)),                          # first-run guide pages
    "2.png": (375, 667, (0xf7, 0x8f, 0x3f)),
    "3.png": (375, 667, (0xe9, 0x4f, 0x37)),
}


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def solid_png(width: int, height: int, colour) -> bytes:
    header = struct.pack(">IIBBBBB", width, height, 1, 3, 0, 0, 0)  # 1 bit, paletted
    row = b"\x00" + b"\x00" * ((width + 7) // 8)  # filter byte, then palette index 0 throughout
    pixels = zlib.compress(row * height, 9)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", bytes(colour))
            + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def main() -> None:
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (width, height, colour) in IMAGES.items():
        (folder / name).write_bytes(solid_png(width, height, colour))


if __name__ == "__main__":
    main()
