"""What a capture shows in a rectangle, for the tests that look at the client's PNG captures
(8-bit RGB or RGBA, not interlaced, as the client writes them).
Usage: png_pixels.py FILE X Y W H [X Y W H ...] (pixels from the top left); prints, for each
rectangle, its most common colour as #RRGGBB and how many of its pixels are light (every channel
at least 200), as "#RRGGBB N"."""
import collections
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("png_pixels: %s is not a PNG file" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("png_pixels: %s is not 8-bit RGB or RGBA without interlacing" % path)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    if len(sys.argv) < 6 or (len(sys.argv) - 2) % 4:
        sys.exit(__doc__)
    width, height, channels, rows = read_png(sys.argv[1])
    numbers = [int(n) for n in sys.argv[2:]]
    for x0, y0, w, h in zip(*[iter(numbers)] * 4):
        colours, light = collections.Counter(), 0
        for y in range(max(y0, 0), min(y0 + h, height)):
            row = rows[y]
            for x in range(max(x0, 0), min(x0 + w, width)):
                rgb = tuple(row[x * channels:x * channels + 3])
                colours[rgb] += 1
                light += min(rgb) >= 200
        top = colours.most_common(1)[0][0] if colours else (0, 0, 0)
        print("#%02X%02X%02X %d" % (top + (light,)))


main()
