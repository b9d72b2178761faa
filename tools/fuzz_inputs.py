#!/usr/bin/env python3
"""Feeds the program mutated inputs and counts the runs that abort: stored progress records
(written into the data folder's store), catalog.json and patterns.json. Any exit other than
0, 1 or 2 (a signal, 134 from an abort, a sanitizer report) is a fault; the first few are kept.

  tools/fuzz_inputs.py BINARY [CASES_PER_KIND] [JOBS]
"""
import concurrent.futures as futures, os, random, re, shutil, sqlite3, subprocess, sys, tempfile

binary = sys.argv[1]
cases = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
env = dict(os.environ)
env.pop("DISPLAY", None)
env["ASAN_OPTIONS"] = "detect_leaks=0"

RECORD = ('{"level":3,"money":120,"interstitalImpression":1,"rewardedImpression":0,"rated":false,'
          '"currentSkinId":"maple","unlockedSkinIds":["wood","maple"],"unlockedChiselIds":'
          '["chisel_sqr","chisel_rnd"],"unlockedColorPaletteIds":["color_palette_0"],'
          '"unlockedDecalPackIds":["decal_pack_0"]}')
ODD = ["1e999", "-1e999", "1e308", "-2147483648", "2147483647", "4294967296", "-7", "0", "null",
       "true", '"abc"', '""', "[]", "{}", "NaN", '"\\u0000"', "0.5", "-0.0", "1e-400",
       "99999999999999999999", '"ghost"', '["ghost",3]', "[[1,2],[3]]"]

def mutate(text, rng):
    for _ in range(rng.randint(1, 4)):
        kind = rng.random()
        numbers = [m.span() for m in re.finditer(r"-?\d+(\.\d+)?([eE][-+]?\d+)?", text)]
        strings = [m.span() for m in re.finditer(r'"[^"]*"', text)]
        if kind < 0.45 and numbers:
            a, b = rng.choice(numbers)
            text = text[:a] + rng.choice(ODD) + text[b:]
        elif kind < 0.7 and strings:
            a, b = rng.choice(strings)
            text = text[:a] + rng.choice(ODD) + text[b:]
        elif kind < 0.85 and text:
            a = rng.randrange(len(text))
            text = text[:a] + text[a + rng.randint(1, 8):]  # a cut
        else:
            a = rng.randrange(len(text) + 1)
            text = text[:a] + chr(rng.randrange(1, 256)) + text[a:]
    return text

def run(args):
    result = subprocess.run([binary] + args + ["--headless", "--frames", "3"],
                            capture_output=True, text=True, errors="replace", env=env, timeout=120)
    bad = result.returncode not in (0, 1, 2) or "runtime error" in result.stderr or \
        "AddressSanitizer" in result.stderr
    return bad, result.returncode, result.stderr[-300:]

def user_data_case(i):
    rng = random.Random(i)
    with tempfile.TemporaryDirectory() as data:
        db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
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
        return run(["--data-dir", data])

def content_case(name, i):
    rng = random.Random(i)
    with tempfile.TemporaryDirectory() as temp:
        copy = os.path.join(temp, "assets")
        shutil.copytree(assets, copy)
        path = os.path.join(copy, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8", errors="replace") as f:
            f.write(mutate(text, rng))
        return run(["--assets-dir", copy, "--data-dir", os.path.join(temp, "data")])

kinds = [("user data", user_data_case), ("catalog", lambda i: content_case("catalog.json", i)),
         ("patterns", lambda i: content_case("patterns.json", i))]
total_faults = 0
for label, case in kinds:
    codes, faults = {}, []
    with futures.ThreadPoolExecutor(jobs) as pool:
        for i, (bad, code, tail) in enumerate(pool.map(case, range(cases))):
            codes[code] = codes.get(code, 0) + 1
            if bad:
                faults.append((i, code, tail))
    total_faults += len(faults)
    print(f"{label}: {cases} cases, exit codes {dict(sorted(codes.items()))}, faults {len(faults)}")
    for i, code, tail in faults[:3]:
        print(f"  case {i}: exit {code}: {tail}")
sys.exit(1 if total_faults else 0)
