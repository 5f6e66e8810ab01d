#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/NAME/).

Run it after changing an input layout; the files it writes are committed.
Inputs of past findings live beside the seeds (named finding-*) and are kept.
Usage: tools/make_fuzz_seeds.py
"""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fuzz" / "corpus"


def write(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def draw_path():
    # x, y (16-bit little-endian), thickness, colour byte, then the commands.
    def seed(name, x, y, thickness, commands, colour=11):
        write("draw_path", name, struct.pack("<hhBB", x, y, thickness, colour) + commands)

    seed("outline", 500, 310, 12, b"U300L150D300R163")
    seed("pocket", 406, 50, 12, b"D020R034D011U030")
    seed("closing-corner", 600, 310, 12, b"U300L550D100R400D200R162")
    seed("island", 534, 165, 12, b"R040L025U015D042")
    seed("skipped-pieces", 300, 200, 3, b"u300xR010 D010")
    seed("odd-lengths", 300, 200, 5, b"U-05D $1FL+7 R$ffU")
    seed("short-last-piece", 100, 100, 12, b"R020D1")
    seed("lone-letter", 100, 100, 12, b"L")
    seed("thickness-0", 320, 175, 0, b"U100L100")
    seed("thickness-255", 10, 10, 255, b"R999D999")
    seed("off-screen", -32768, 32767, 12, b"U999R999D999L999")
    seed("wraps", 32700, -32700, 40, b"R999R999U999U999")
    seed("too-long", 0, 0, 1, b"R001" * 70)


def command_line():
    # First byte odd: NUL-separated arguments; even: a key script.
    def args(name, *a):
        write("command_line", name, b"\x01" + b"\x00".join(a))

    def keys(name, text):
        write("command_line", name, b"\x00" + text)

    args("headless", b"--headless", b"--keys", b"-", b"--scores", b"GOLF.QO", b"--max-game-time", b"60")
    args("outputs", b"--headless", b"--keys", b"a.keys", b"--screenshot", b"a.png", b"--log", b"a.jsonl",
         b"--audio", b"a.wav")
    args("help", b"--help")
    args("version", b"--version")
    args("window", b"--fullscreen", b"--scale", b"3", b"--aspect", b"off", b"--mute", b"--volume", b"40",
         b"--record", b"r.keys")
    args("bad-numbers", b"--scale", b"17", b"--volume", b"-1", b"--max-game-time", b"nan")
    args("unknown", b"--bogus", b"x")
    args("empty")
    keys("stroke", b"Up Up Left Enter +500 Space +600 Space\n")
    keys("names", b"# comment\n\"\xc3\x85sa B\" Enter Backspace code:0 code:72 F10 Tab\r\n")
    keys("snap", b"snap:start.png Esc snap:board.png Esc\n")
    keys("faults", b"+10 +20 Enter\n\"open\ncode:256 Jump \"\xff\"\n")
    keys("bom", b"\xef\xbb\xbfEnter")


KEY_CODES = {
    "up": b"\x00\x48", "down": b"\x00\x50", "left": b"\x00\x4b", "right": b"\x00\x4d",
    "home": b"\x00\x47", "end": b"\x00\x4f", "pgup": b"\x00\x49", "pgdn": b"\x00\x51",
    "enter": b"\r", "space": b" ", "esc": b"\x1b", "backspace": b"\x08",
}


def game_keys(script):
    """A key script of named keys and +MS delays in the game target's bytes."""
    out = b""
    for line in script.splitlines():
        for token in line.split("#")[0].split():
            if token.startswith("+"):
                out += b"\xff" + bytes([min(int(token[1:]) // 10, 254)])
            else:
                out += KEY_CODES[token.lower()]
    return out


def game():
    # First byte: the score file (0 none, 1 all 255, 2 the bytes that follow
    # with a length byte first, 3 unusable, 4 unwritable); then key codes,
    # 0xFF d timing the next key d*10 ms after the previous one.
    ENTER, SPACE, ESC, BS = b"\r", b" ", b"\x1b", b"\x08"
    UP, LEFT = b"\x00H", b"\x00K"

    def stroke(speed, spin, moves=b""):
        return moves + ENTER + b"\xff" + bytes([speed]) + SPACE + b"\xff" + bytes([spin]) + SPACE

    write("game", "quit-at-once", b"\x00" + ESC + ESC)
    write("game", "abandon-and-enter-name", b"\x01" + ESC + b"Asa" + BS + b"B" + ENTER + SPACE + ESC)
    write("game", "a-few-strokes", b"\x00" + stroke(50, 60, UP * 3) + stroke(30, 48, LEFT) + stroke(69, 99))
    write("game", "own-file", b"\x02\x73" + bytes(range(115)) + ESC + ESC)
    write("game", "unusable-file", b"\x03" + ESC)
    write("game", "unwritable-file", b"\x04" + ESC + b"N" + ENTER + ESC)
    full_round = (ROOT.parent.parent / "scripts" / "full_round.keys").read_text()
    write("game", "full-round", b"\x00" + game_keys(full_round) + b"Fuzz" + ENTER + SPACE + ESC + ESC)
    write("game", "untimed-gauges", b"\x00" + ENTER + SPACE + SPACE + ENTER + SPACE + SPACE + ESC + ESC)


def score_board():
    # total, file flags (bit 0 there, 1 opens, 2 creates, 3 writes), file
    # length, file bytes, then per round: total, key codes.
    def seed(name, flags, file, rounds):
        write("score_board", name, bytes([flags, len(file)]) + file + rounds)

    default_slot = b"\x02Qo" + bytes(8)
    defaults = default_slot * 10 + bytes([40] * 10)
    seed("no-file", 0b0110, b"", b"\x27AB\r\x1b")
    seed("defaults-new-best", 0b1111, defaults, b"\x01" + b"Player" * 3 + b"\r " + b"\x28\r")
    seed("long-lengths", 0b1111, bytes([200, 65]) * 55 + bytes(range(30, 40)), b"\x05Z\r\r")
    seed("short-file", 0b1111, bytes([11] * 50), b"\x00\x08\x08x\r\x1b")
    seed("long-file", 0b1111, bytes(range(130)), b"\xff\r")
    seed("cannot-create", 0b0000, b"", b"\x01")
    seed("writes-fail", 0b0111, defaults, b"\x02\x84\x94\x86\r\x1b")


def course_file():
    # The course files as shipped, and each kind of fault.
    courses = ROOT.parent.parent.parent / "courses"
    for course in sorted(courses.glob("*.course")):
        write("course_file", course.stem, course.read_bytes())
    original = (courses / "original.course").read_bytes()
    eight = original[: original.index(b"hole 9")]
    write("course_file", "eight-holes", eight)
    write("course_file", "ten-holes", original + b"hole 10\n  path 600 310 U300\n")
    write("course_file", "leak", original.replace(b"D200R162", b"D200R100", 1))
    write("course_file", "seed-on-wall", original.replace(b"fill 576 279", b"fill 605 279", 1))
    write("course_file", "cup-near-wall", original.replace(b"cup 100 63", b"cup 68 63", 1))
    write("course_file", "long-path", original.replace(b"path 350 220 R100", b"path 350 220 " + b"D000" * 64, 1))
    write("course_file", "numbers", original.replace(b"start 522 280", b"start -5 99999999999", 1))
    write("course_file", "binary", b"course \x00\xff\xfe\n")
    # Holes alone, as an editor holds them: no course line, numbers with gaps.
    box = b"  path 500 310 U300L150D300R163\n  fill 380 300\n  cup 430 60\n  start 425 280\n"
    write("course_file", "hole-alone-leaking", b"hole 4\n" + box.replace(b"R163", b"R150"))
    write("course_file", "holes-alone", b"\xef\xbb\xbfhole 2\n" + box + b"hole 7\n" + box + b"  path 361 159 R129\n")


if __name__ == "__main__":
    draw_path()
    command_line()
    game()
    score_board()
    course_file()
