#!/usr/bin/env python3
"""Checks the trace and final node dump of a spa replay (see spa_replay.py)."""
import json
import sys

VOICES = {"amazing.mp3", "bravo.mp3", "excellent.mp3", "fantastic.mp3", "perfect.mp3",
          "verygood.mp3", "thankyou.mp3", "cool.mp3"}


def nodes(tree):
    yield tree
    for child in tree.get("children", []):
        yield from nodes(child)


def main():
    scenario, trace_file, dump_file = sys.argv[1:4]
    events = [json.loads(line) for line in open(trace_file)]
    tree = {n["name"]: n for n in nodes(json.load(open(dump_file))) if n.get("name")}
    effects = [e["file"] for e in events if e["event"] == "effect"]
    pages = [e["text"] for e in events if e["event"] == "log" and e["text"].startswith("spa: page")]
    # The two menu taps before the spa sparkle too; the plucker rewards with its own sound.
    rewards = effects.count("object_tap_sparkle.mp3") - 2 + effects.count("test4.mp3")
    voices = sum(1 for f in effects if f in VOICES)
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)

    def opacity(name):
        return tree[name]["opacity"]

    if scenario == "wash":
        expect(pages == ["spa: page 1", "spa: page 2"], f"page changes {pages}")
        expect(rewards == 3 and voices == 3, f"soap, shower, towel rewards: {rewards}, {voices}")
        expect(opacity("Face_Dirt1") == 0, "the first dirt layer is gone")
        expect(opacity("Face_Dirt2") == 49, f"page 2 showered down to 49: {opacity('Face_Dirt2')}")
    else:
        expect(pages == [f"spa: page {n}" for n in range(1, 7)], f"page changes {pages}")
        # soap, shower, three masks and showers, plucker, needle, two pads, two slices, steamer
        expect(rewards == 15, f"fifteen rewards, got {rewards}")
        expect(effects.count("test4.mp3") == 1, "the plucker's reward")
        for name in ("Face_Dirt1", "Face_Dirt2", "Face_Dirt3"):
            expect(opacity(name) == 0, f"{name} gone")
        for i in range(1, 11):
            expect(tree[f"Brow_Hair{i}"]["position"][1] == -200, f"hair {i} plucked")
            expect(not tree[f"Spa_Pimple{i}"]["visible"], f"pimple {i} removed")
        expect(not tree["Spa_EyeDust1"]["visible"] and not tree["Spa_EyeDust2"]["visible"],
               "eye dust wiped")
    stops = {e["id"] for e in events if e["event"] == "effect_stop"}
    loops = [e["id"] for e in events if e["event"] == "effect" and e["loop"]]
    expect(all(i in stops for i in loops), "every loop sound stopped")
    if failures:
        print("\n".join("FAIL: " + f for f in failures))
        sys.exit(1)
    print(f"{scenario}: {rewards} rewards, {voices} voices, {len(pages)} pages")


if __name__ == "__main__":
    main()
