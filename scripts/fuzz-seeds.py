#!/usr/bin/env python3
"""Writes the seed inputs of one fuzz target into a folder, from the test fixtures and the content.

usage: fuzz-seeds.py TARGET FOLDER

The seeds are small variants of real inputs (one title-data entry, one catalog entry, ...): the fuzzer
starts from valid data and mutates it. Earlier findings under tests/fixtures/fuzz/TARGET are added too.
"""
import base64
import gzip
import hashlib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures"
RESOURCES = ROOT / "content" / "resources"


def read_json(path):
    return json.loads(path.read_text(encoding="utf-8"))


def dump(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode("utf-8")


def decompress(text):
    return gzip.decompress(base64.b64decode(text)).decode("utf-8")


def title_data():
    entries = read_json(FIXTURES / "data" / "titledata.json")
    yield (FIXTURES / "data" / "titledata.json").read_bytes()
    for key, text in entries.items():
        yield dump({key: text})
        # The same entry as JSON rather than text, which the target turns back into text: the mutator
        # then reaches its numbers without escapes.
        try:
            inner = json.loads(decompress(text) if key.startswith("stages") else text)
        except (ValueError, OSError):
            continue
        yield dump({key: inner})


def catalog():
    path = FIXTURES / "data" / "catalog.json"
    yield path.read_bytes()
    for entry in read_json(path)["Catalog"]:
        yield dump({"Catalog": [entry]})


def profiles():
    return sorted((FIXTURES / "data").glob("profile_*.json"))


def profile():
    for path in profiles():
        yield path.read_bytes()


def answers():
    for path in profiles():
        data = read_json(path)
        yield path.read_bytes()
        yield dump({"HC": data["HC"], "SC": data["SC"], "GK": data["GK"], "SK": data["SK"]})
        for key in ("energyData", "rewardedVideoData", "blueprints", "items", "timeReward",
                    "dailyRewardController", "security", "skills", "chapterRewards"):
            if key in data:
                yield dump({key: data[key], "time": data["time"]})
        yield dump({"stage": data["stage"], "chapter": data["chapter"], "newSkills": data["skills"]})
    title = read_json(FIXTURES / "data" / "titledata.json")
    for key, text in title.items():
        if key.startswith("skillsData"):
            yield dump({"skillsData": json.loads(text)})
    yield dump({"error": {"code": 1074, "name": "InvalidSessionTicket", "message": "expired"}})


def preferences():
    yield b"{}"
    yield dump({"currentChapter": {"t": "int", "v": 2}, "musicVolume": {"t": "float", "v": 0.5},
                "playerName": {"t": "string", "v": "Recruit"}})
    yield dump({"a": {"t": "float", "v": "nan"}, "b": {"t": "float", "v": "inf"},
                "c": {"t": "float", "v": "-inf"}, "d": {"t": "int", "v": -1}})
    yield dump({"quality": {"t": "int", "v": 2147483647}, "sfxVolume": {"t": "float", "v": 3.4e38}})


def assets():
    for path in sorted(RESOURCES.rglob("*.json")):
        name = path.relative_to(RESOURCES).with_suffix("").as_posix()
        yield name.encode("utf-8") + b"\n" + path.read_bytes()


def stage_compressor():
    for path in sorted((RESOURCES / "Stages").rglob("*.json")):
        yield path.read_bytes()


def string_compress():
    for path in sorted((FIXTURES / "core").glob("*.b64")):
        if path.stat().st_size <= 1 << 16:
            yield path.read_bytes()
    for key, text in read_json(FIXTURES / "data" / "titledata.json").items():
        if key.startswith("stages"):
            yield text.encode("ascii")


TARGETS = {
    "string_compress": string_compress,
    "title_data": title_data,
    "catalog": catalog,
    "profile": profile,
    "answers": answers,
    "preferences": preferences,
    "assets": assets,
    "stage_compressor": stage_compressor,
}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in TARGETS:
        sys.exit("usage: fuzz-seeds.py TARGET FOLDER (targets: " + ", ".join(TARGETS) + ")")
    target, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    seeds = list(TARGETS[target]())
    findings = FIXTURES / "fuzz" / target
    if findings.is_dir():
        seeds += [path.read_bytes() for path in sorted(findings.iterdir()) if path.is_file()]
    for seed in seeds:
        # Named by content, as libFuzzer names its own, so that a second run adds nothing twice.
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
    print(f"fuzz-seeds: {len(seeds)} seeds for {target}")


if __name__ == "__main__":
    main()
