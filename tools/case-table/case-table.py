#!/usr/bin/env python3
"""Prints the case runs of src/platform/TextCase.cpp (toCapital and toSmall).

The mapping is the C library's simple case mapping in its C.UTF-8 locale
(glibc derives it from Unicode's data), read over the blocks of the Latin,
Greek, Cyrillic and Armenian letters. Run it on a Linux machine with glibc and
paste its output over the two tables; the unit tests compare the tables with
the same locale, letter by letter.
"""
import ctypes

# First and last code point of each block the window's case mapping covers.
BLOCKS = [
    (0x0000, 0x024F, "Basic Latin to Latin Extended-B"),
    (0x0250, 0x02AF, "IPA Extensions"),
    (0x0370, 0x03FF, "Greek and Coptic"),
    (0x0400, 0x052F, "Cyrillic and Cyrillic Supplement"),
    (0x0530, 0x058F, "Armenian"),
    (0x1C80, 0x1C8F, "Cyrillic Extended-C"),
    (0x1D00, 0x1DBF, "Phonetic Extensions and their supplement"),
    (0x1E00, 0x1EFF, "Latin Extended Additional"),
    (0x1F00, 0x1FFF, "Greek Extended"),
    (0x2100, 0x218F, "Letterlike Symbols and Number Forms"),
    (0x2C60, 0x2C7F, "Latin Extended-C"),
    (0xA640, 0xA69F, "Cyrillic Extended-B"),
    (0xA720, 0xA7FF, "Latin Extended-D"),
    (0xAB30, 0xAB6F, "Latin Extended-E"),
    (0xFF00, 0xFFEF, "Halfwidth and Fullwidth Forms"),
]

LC_CTYPE_MASK = 1  # glibc: 1 << LC_CTYPE, and LC_CTYPE is 0


def mapping(function_name):
    libc = ctypes.CDLL("libc.so.6")
    libc.newlocale.restype = ctypes.c_void_p
    libc.newlocale.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p]
    function = getattr(libc, function_name)
    function.argtypes = [ctypes.c_uint, ctypes.c_void_p]
    function.restype = ctypes.c_uint
    locale = libc.newlocale(LC_CTYPE_MASK, b"C.UTF-8", None)
    if not locale:
        raise SystemExit("no C.UTF-8 locale")
    pairs = []
    for first, last, _ in BLOCKS:
        for c in range(first, last + 1):
            mapped = function(c, locale)
            if mapped != c:
                pairs.append((c, mapped - c))
    return pairs


def runs(pairs):
    """Runs of letters with one delta, every letter (step 1) or every other one (step 2)."""
    result = []
    i = 0
    while i < len(pairs):
        first, delta = pairs[i]
        last, step = first, 1
        j = i + 1
        if j < len(pairs) and pairs[j][1] == delta and pairs[j][0] - first in (1, 2):
            step = pairs[j][0] - first
            while j < len(pairs) and pairs[j][1] == delta and pairs[j][0] == last + step:
                last = pairs[j][0]
                j += 1
        if last == first:
            step = 1
        result.append((first, last, delta, step))
        i = j if last != first else i + 1
    return result


for name, function_name in (("toCapital", "towupper_l"), ("toSmall", "towlower_l")):
    print(f"constexpr CaseRun {name}[] = {{")
    for first, last, delta, step in runs(mapping(function_name)):
        print(f"    {{ 0x{first:04x}, 0x{last:04x}, {delta}, {step} }},")
    print("};")
    print()
