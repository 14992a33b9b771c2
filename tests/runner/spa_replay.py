#!/usr/bin/env python3
"""Writes the input script of a spa treatment for the headless runner.

  spa_replay.py wash   page 1 from dirty to clean, then page 2 showered down
  spa_replay.py full   all six pages, every tool, from dirty to clean

Points are taken from the spa's own layout: layer space is squeezed to 0.75 in y about the
window centre, and the panel sits 140 lower than the layer.
"""
import sys

FRAME = 1 / 60

COVER = [(225.31, 638.22), (238.28, 656.16), (258.81, 677.77), (301.17, 695.71),
         (349.58, 700.24), (413.01, 699.6), (454.4, 702.62), (499.9, 677.12), (533.29, 638.87),
         (549.28, 534.91), (551.23, 502.92), (543.23, 463.59), (530.8, 425.12),
         (511.35, 394.64), (488.87, 372.17), (457.43, 345.8), (419.93, 332.4),
         (381.57, 317.27), (328.62, 329.37), (290.26, 359.85), (254.27, 397.67),
         (233.31, 425.12), (217.31, 465.53), (210.4, 500.11), (199.92, 553.5),
         (382.11, 652.27), (438.52, 653.78), (326.67, 666.31), (478.39, 666.31),
         (292.2, 480.01), (385.57, 557.39), (469.86, 483.04), (505.3, 451.05),
         (458.4, 388.16), (273.29, 425.55), (252.76, 473.1), (251.25, 505.52),
         (313.17, 511.57), (364.06, 625.9), (433.98, 517.4), (498.82, 502.49),
         (383.51, 489.52), (384.59, 513.95), (412.47, 485.63)]
DROPS = [(232.33, 475.04), (318.14, 364.17), (442.41, 374.33), (483.9, 455.16),
         (531.78, 494.06), (387.08, 537.93), (413.99, 681.66), (291.77, 669.77),
         (311.65, 488.44), (486.82, 399.18)]
HAIRS = [(224.88, 634.33), (306.25, 617.25), (263.78, 648.81), (251.79, 628.71),
         (300.74, 641.67), (443.92, 633.25), (476.88, 620.28), (488.33, 643.84),
         (517.3, 626.76), (521.83, 647.29)]
PIMPLES = [(235.79, 495.57), (280.75, 424.69), (492.33, 434.2), (378, 338.88),
           (383.08, 483.47), (508.87, 483.04), (307.65, 671.28), (455.38, 363.74),
           (391.08, 604.29), (462.94, 677.77)]

PANEL = {"soap": (183.46, 182.14), "shower": (390.97, 166.63), "towel": (600, 169.66),
         "brush": (223.92, 210), "plucker": (400.25, 168), "needle": (570.87, 168),
         "pad1": (151, 195), "pad2": (261, 195), "cuke1": (159.46, 205.97),
         "cuke2": (245.37, 203.59), "steamer": (413, 215), "next": (724.45, 172.04)}


def window(x, y):
    """A point of the spa layer as a window point."""
    return x, 512 + (y - 512) * 0.75


def panel(name):
    x, y = PANEL[name]
    return window(x, y - 140)


class Script:
    def __init__(self, start):
        self.t = start
        self.lines = []

    def at(self, command):
        self.lines.append(f"at {self.t:.4f} {command}")

    def wait(self, seconds):
        self.t += seconds

    def down(self, p):
        self.at(f"down {p[0]:.2f} {p[1]:.2f}")
        self.wait(FRAME)

    def move(self, p, layer=True):
        x, y = window(*p) if layer else p
        self.at(f"move {x:.2f} {y:.2f}")
        self.wait(FRAME)
        self.last = (x, y)

    def up(self):
        self.at(f"up {self.last[0]:.2f} {self.last[1]:.2f}")
        self.wait(0.4)  # the tool flies home and its panel sprite grows back

    def tap(self, p):
        self.at(f"tap {p[0]:.2f} {p[1]:.2f}")

    def tap_on(self, name):
        """Touches a node by its name, where it is on this screen's layout."""
        self.at(f"tapon {name}")

    def shot(self, name):
        self.at(f"screenshot {name}")

    def next_page(self):
        self.tap(panel("next"))
        self.wait(0.8)

    def hold(self, tool):
        self.down(panel(tool))
        self.last = panel(tool)

    # Tools at work. Offsets put the part of the tool that works over the spot.
    def scrub(self, tool, lift=0, rounds=1):
        """Soap and mask brushes mark one point a move: stay two moves on each."""
        self.hold(tool)
        for _ in range(rounds):
            for x, y in COVER:
                self.move((x, y - lift))
                self.move((x, y - lift))
        self.up()

    def shower(self, events):
        self.hold("shower")
        n = 0
        while n < events:
            for x, y in COVER:
                if n >= events:
                    break
                self.move((x, y - 70))
                n += 1
        self.up()

    def towel(self, per_drop=90):
        self.hold("towel")
        for drop in DROPS:
            for _ in range(per_drop):
                self.move(drop)
        self.up()


def wash():
    s = Script(1.6)
    s.tap_on("Main_Char2")  # the girl of a fresh look on the main menu
    s.wait(1.0)
    s.tap_on("Spa_Home")
    s.wait(1.4)
    s.shot("spa-dirty.png")
    s.wait(0.1)
    s.hold("soap")
    for x, y in COVER[:20]:
        s.move((x, y))
        s.move((x, y))
    s.shot("spa-soaping.png")
    for x, y in COVER[20:]:
        s.move((x, y))
        s.move((x, y))
    s.up()
    s.shower(270)
    s.shot("spa-showered.png")
    s.towel()
    s.shot("spa-dried.png")
    s.next_page()
    s.shower(110)
    s.shot("spa-page2.png")
    s.at("dump spa-wash.json")
    s.wait(0.5)
    s.at("quit")
    return s


def spots(s, tool, points, dx, dy):
    """The plucker's and the needle's tips sit off the finger: reach each spot with the tip."""
    s.hold(tool)
    for x, y in points:
        s.move((x + dx, y + dy))
        s.move((x + dx, y + dy))
    s.up()


def lay(s, tool, target):
    s.hold(tool)
    s.move(target)
    s.move(target)
    s.up()


def full():
    s = Script(1.6)
    s.tap_on("Main_Char2")  # the girl of a fresh look on the main menu
    s.wait(1.0)
    s.tap_on("Spa_Home")
    s.wait(1.5)
    s.shot("full-1-dirty.png")
    s.scrub("soap")
    s.shower(270)
    s.shot("full-1-clean.png")
    for page in (2, 3, 4):
        s.next_page()
        s.scrub("brush", lift=50)
        s.shot(f"full-{page}-mask.png")
        s.shower(270)
        s.shot(f"full-{page}-clean.png")
    s.next_page()
    spots(s, "plucker", HAIRS, 65, -35)
    spots(s, "needle", PIMPLES, 95, 0)
    lay(s, "pad1", (273.72, 540.96))
    lay(s, "pad2", (494.39, 541.39))
    s.shot("full-5-pads.png")
    s.wait(4.0)  # the pads drop away
    s.shot("full-5-clean.png")
    s.next_page()
    lay(s, "cuke1", (289.8, 589.46))
    lay(s, "cuke2", (506.9, 582.98))
    s.shot("full-6-cukes.png")
    s.hold("steamer")
    s.move((506.9, 562.98))  # steam on an eye lifts both slices
    for i in range(250):
        s.move((380 + (i % 20) * 2, 500))
    s.up()
    s.wait(1.0)
    s.shot("full-6-clean.png")
    s.at("dump spa-full.json")
    s.wait(0.5)
    s.at("quit")
    return s


def main():
    scenario = sys.argv[1] if len(sys.argv) > 1 else "wash"
    script = {"wash": wash, "full": full}[scenario]()
    print("\n".join(script.lines))


if __name__ == "__main__":
    main()
