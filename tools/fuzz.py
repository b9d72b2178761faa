#!/usr/bin/env python3
"""Runs the built game on mutated replays, SVG drawings, remote configurations, stored
progress records (written into the data folder's store) and content files (catalog.json,
patterns.json), each under a time and memory limit, and reports the runs that crash, abort,
print a sanitizer report, hang, grow past the memory limit, or refuse a file without naming
it. Case i of a kind is mutated from random.Random("KIND:SEED:i"), so any finding is replayed
with the same seed.

  tools/fuzz.py BINARY KIND CASES [--seed N] [--jobs J] [--seconds S] [--megabytes M]
                [--replay-seed FILE] [--keep DIR]

KIND is replay, svg, remote, record, catalog or patterns. Memory is capped as address space, which a run past the limit
fails to get (it then aborts and is reported); sanitizer builds reserve vast address space, so
give them --megabytes 0.
"""
import argparse, resource, concurrent.futures as futures, os, random, re, shutil, sqlite3, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
RECORD = ('{"level":3,"money":120,"interstitalImpression":1,"rewardedImpression":0,"rated":false,'
          '"currentSkinId":"maple","unlockedSkinIds":["wood","maple"],"unlockedChiselIds":'
          '["chisel_sqr","chisel_rnd"],"unlockedColorPaletteIds":["color_palette_0"],'
          '"unlockedDecalPackIds":["decal_pack_0"]}')
SVG_SEEDS = [
    open(os.path.join(HERE, "..", "tests", "fixtures", "pawn.svg")).read(),
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 300"><g transform="translate(5,0) '
    'scale(1,1)"><path d="M45 0 L55 0 A10 10 0 0 1 55 20 C70 80 70 200 60 280 L40 280 '
    'C30 200 30 80 45 20 Z"/></g></svg>',
    '<svg xmlns="http://www.w3.org/2000/svg"><circle cx="0" cy="10" r="10"/><ellipse cx="0" '
    'cy="40" rx="8" ry="20"/><rect x="-5" y="5" width="10" height="60" rx="2"/>'
    '<polygon points="0,0 5,60 -5,60"/></svg>',
]
REMOTE_SEED = ('{"interstitialAd_Interval": "30", "interstitialAd_StartDelay": 12, '
               '"rewardedAd_MaxReloadFailedDelay": "64", "showRateLevelData": "2|5|10|20", '
               '"maxRewardedCash": "5000", "unlockColorCash": 1, "unlockDecalCash": 2}')
ODD = ["0", "-0", "1e308", "-1e308", "1e-320", "1e999", "nan", "inf", "-1", "2147483648",
       "-9223372036854775809", "0.0000001", "99999999", '""', "null", "[]", "{}", "true",
       '"\\u0000"', "A0 0 0 1 1", "h1e308", "scale(1e300)", "1e6", "1000001", "4294967296",
       '"abc"', "1e-400", "99999999999999999999", '"ghost"', '["ghost",3]', "[[1,2],[3]]"]

def mutate(text, rng):
    for _ in range(rng.randint(1, 5)):
        kind = rng.random()
        numbers = [m.span() for m in re.finditer(r"-?\d+(\.\d+)?([eE][-+]?\d+)?", text)]
        strings = [m.span() for m in re.finditer(r'"[^"]*"', text)]
        if kind < 0.35 and numbers:
            a, b = rng.choice(numbers)
            text = text[:a] + rng.choice(ODD) + text[b:]
        elif kind < 0.45 and strings:
            a, b = rng.choice(strings)
            text = text[:a] + rng.choice(ODD) + text[b:]
        elif kind < 0.6 and text:
            a = rng.randrange(len(text))
            text = text[:a] + text[a + rng.randint(1, 16):]
        elif kind < 0.75 and text:
            a = rng.randrange(len(text))
            b = min(len(text), a + rng.randint(1, 200))
            text = text[:b] + text[a:b] * rng.randint(1, 20) + text[b:]  # a repeated piece
        elif kind < 0.85 and text:
            a = rng.randrange(len(text))
            text = text[:a] + chr(rng.randrange(1, 256)) + text[a + 1:]
        else:
            a = rng.randrange(len(text) + 1)
            text = text[:a] + rng.choice(ODD) + text[a:]
    return text

def store_record(store, rng):
    """A store holding a mutated record, a record of another type, or a keyless row beside it."""
    db = sqlite3.connect(store)
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value NOT NULL)")
    roll = rng.random()
    if roll < 0.85:
        db.execute("INSERT INTO prefs VALUES ('user_data', 2, ?)", (mutate(RECORD, rng),))
    elif roll < 0.92:
        db.execute("INSERT INTO prefs VALUES ('user_data', ?, ?)",
                   (rng.choice([0, 1, 7]), rng.choice([5, 1.5, "x", b"\x00\xff"])))
    else:
        db.execute("INSERT INTO prefs VALUES (NULL, 2, ?)", (RECORD,))
        db.execute("INSERT INTO prefs VALUES ('user_data', 2, ?)", (RECORD,))
    db.commit()
    db.close()

def write_mutated(path, seed, rng):
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as out:
        out.write(mutate(seed, rng))

def run_case(options, kind, i):
    rng = random.Random(f"{kind}:{options.seed}:{i}")
    with tempfile.TemporaryDirectory() as data:
        folder = os.path.join(data, "d")
        args = ["--frames", "3"]
        if kind == "record":
            os.makedirs(folder)
            path = os.path.join(folder, "prefs.sqlite")
            store_record(path, rng)
        elif kind in ("catalog", "patterns"):
            assets = os.path.join(data, "assets")
            shutil.copytree(ASSETS, assets)
            path = os.path.join(assets, kind + ".json")
            write_mutated(path, open(path, encoding="utf-8").read(), rng)
            args += ["--assets-dir", assets]
        else:
            name, seed = {"svg": ("case.svg", rng.choice(SVG_SEEDS)),
                          "remote": ("case.json", REMOTE_SEED),
                          "replay": ("case.jsonl", options.replay_text)}[kind]
            path = os.path.join(data, name)
            write_mutated(path, seed, rng)
            args = {"svg": ["--frames", "1", "--pattern", path],
                    "remote": ["--frames", "30", "--remote-config", path],
                    "replay": ["--replay", path]}[kind]
        command = [options.binary, "--headless", "--data-dir", folder] + args
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:abort_on_error=1",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1", SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        limit = int(options.megabytes * 2**20)
        cap = (lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))) if limit else None
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                                 preexec_fn=cap)
        start, fault = time.monotonic(), None
        try:
            _, stderr = child.communicate(timeout=options.seconds)
        except subprocess.TimeoutExpired:
            child.kill()
            _, stderr = child.communicate()
            fault = "hang"
        stderr = stderr.decode("utf-8", "replace")
        code = child.returncode
        if fault is None:
            if "Sanitizer" in stderr or "runtime error" in stderr:
                fault = "sanitizer"
            elif "Assertion" in stderr or code not in (0, 1, 2):
                fault = f"exit {code}"
            elif code == 2 and path not in stderr:
                fault = "refusal without the file's name"
            elif code == 2 and len([l for l in stderr.splitlines() if l.strip()]) > 1:
                fault = "refusal longer than a line"
        if fault and options.keep:
            os.makedirs(options.keep, exist_ok=True)
            shutil.copy(path, os.path.join(options.keep,
                                           f"{kind}-{options.seed}-{i}-{os.path.basename(path)}"))
        return i, fault, code, time.monotonic() - start, stderr[-400:]

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("kind", choices=["replay", "svg", "remote", "record", "catalog", "patterns"])
    parser.add_argument("cases", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--megabytes", type=float, default=200)
    parser.add_argument("--replay-seed", help="a replay (JSON lines) to mutate; needed for replay")
    parser.add_argument("--keep", help="a folder to copy the files that found a fault into")
    options = parser.parse_args()
    options.replay_text = open(options.replay_seed).read() if options.replay_seed else ""
    if options.kind == "replay" and not options.replay_text:
        sys.exit("fuzz.py: replay needs --replay-seed FILE")
    faults = 0
    with futures.ThreadPoolExecutor(options.jobs) as pool:
        for i, fault, code, seconds, stderr in pool.map(
                lambda i: run_case(options, options.kind, i), range(options.cases)):
            if fault:
                faults += 1
                print(f"case {i}: {fault} (exit {code}, {seconds:.1f} s)\n  {stderr.strip()[-300:]}")
    print(f"{options.kind}: {options.cases} cases, {faults} faults")
    sys.exit(1 if faults else 0)

main()
