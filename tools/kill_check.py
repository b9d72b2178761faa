#!/usr/bin/env python3
"""Kills a headless autoplay run with SIGKILL at random moments, over and over, until LEVELS
levels are passed, and checks after each kill that every result printed before it is stored:
the stored level counts every pass printed (and at most one more, scored but not yet shown),
and the stored money is the printed rewards (plus that one's, when there is one).

  tools/kill_check.py BINARY [LEVELS] [SEED]
"""
import json, os, random, re, subprocess, sys, tempfile, time

binary = sys.argv[1]
levels = int(sys.argv[2]) if len(sys.argv) > 2 else 50
random.seed(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
data = tempfile.mkdtemp(prefix="spindle-kill-")
env = dict(os.environ)
env.pop("DISPLAY", None)
env["ASAN_OPTIONS"] = "detect_leaks=0"
line_re = re.compile(r"^level (\d+): accuracy \d+% (passed|failed) reward (\d+)")

def read_available(game):
    try:
        return (os.read(game.stdout.fileno(), 1 << 16) or b"").decode(errors="replace")
    except BlockingIOError:
        return ""

def stored():
    out = subprocess.run([binary, "--dump-prefs", "--data-dir", data], capture_output=True,
                         text=True, env=env).stdout
    for line in out.splitlines():
        if line.startswith("user_data = "):
            return json.loads(line[len("user_data = "):])
    return {"level": 1, "money": 0}

passes, money, kills, printed, faults = 0, 0, 0, 0, []
while passes < levels:
    game = subprocess.Popen([binary, "--headless", "--autoplay", "--levels", str(levels - passes),
                             "--data-dir", data], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, env=env)
    os.set_blocking(game.stdout.fileno(), False)
    deadline = time.time() + random.uniform(0.3, 30)
    buffer = ""
    while time.time() < deadline and game.poll() is None:
        time.sleep(0.02)
        buffer += read_available(game)
    game.kill()
    game.wait()
    kills += 1
    buffer += read_available(game)
    for line in buffer.splitlines():
        m = line_re.match(line)
        if m:
            printed += 1
            if m.group(2) == "passed":
                passes += 1
                money += int(m.group(3))
    record = stored()
    extra = record["level"] - 1 - passes
    ok = extra in (0, 1) and (record["money"] == money if extra == 0 else record["money"] > money)
    if not ok:
        faults.append((kills, passes, money, record["level"], record["money"]))
    print(f"kill {kills}: printed passes {passes}, money {money}; stored level "
          f"{record['level']}, money {record['money']}{'' if ok else '  FAULT'}", flush=True)
    if extra == 1:  # scored before the kill, shown in no line: the next run starts past it
        passes += 1
        money = record["money"]
print(f"kills {kills}, results printed {printed}, passes {passes}, money {money}, "
      f"faults {len(faults)}: {faults[:5]}")
sys.exit(1 if faults else 0)
