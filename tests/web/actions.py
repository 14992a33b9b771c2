"""Touches and keys as W3C input actions, the same in WebDriver BiDi (Firefox) and in classic
WebDriver (WebKit). A page class mixes this in and gives `dispatch(actions)` and `evaluate`.
"""
import json


class W3CInput:
    down = None  # the fingers on the glass: id -> where (CSS pixels)

    def touch(self, kind, points):
        """A touch event as chromium's Input.dispatchTouchEvent takes it: kind touchStart,
        touchMove, touchEnd or touchCancel, points [(id, {"x", "y"})] in CSS pixels, every
        finger still down (a finger down before and not listed goes up)."""
        self.down = self.down or {}
        if kind == "touchCancel":
            return self._cancel()
        listed = dict(points)
        sequences = {}
        for finger, at in listed.items():
            steps = [{"type": "pointerMove", "x": round(at["x"]), "y": round(at["y"]), "duration": 0}]
            if finger not in self.down:
                steps.append({"type": "pointerDown", "button": 0})
            sequences[finger] = steps
        for finger in [f for f in self.down if f not in listed]:
            sequences[finger] = [{"type": "pointerUp", "button": 0}]
        self.down = {f: at for f, at in listed.items()}
        self._perform(sequences)

    def _perform(self, sequences):
        if not sequences:
            return
        ticks = max(len(steps) for steps in sequences.values())
        self.dispatch([
            {"type": "pointer", "id": f"finger{finger}", "parameters": {"pointerType": "touch"},
             "actions": steps + [{"type": "pause", "duration": 0}] * (ticks - len(steps))}
            for finger, steps in sequences.items()])

    def _cancel(self):
        # WebDriver has no cancelled touch: the page gets one as the system would send it,
        # then the fingers are lifted where the page no longer follows them.
        # (Firefox on a desktop has no Touch to make one with: plain objects of its shape.)
        self.evaluate("(points => { const canvas = document.getElementById('canvas');"
                      " const touches = points.map(([id, at]) => ({identifier: id, target: canvas,"
                      " clientX: at.x, clientY: at.y, pageX: at.x, pageY: at.y, screenX: at.x,"
                      " screenY: at.y}));"
                      " const event = new Event('touchcancel', {bubbles: true, cancelable: true});"
                      " Object.defineProperty(event, 'changedTouches', {value: touches});"
                      " Object.defineProperty(event, 'touches', {value: touches});"
                      " Object.defineProperty(event, 'targetTouches', {value: touches});"
                      " canvas.dispatchEvent(event); })(" + json.dumps(list(self.down.items())) + ")")
        self._perform({finger: [{"type": "pointerUp", "button": 0}] for finger in self.down})
        self.down = {}

    def key(self, name):
        value = {"Escape": "\ue00c", "Backspace": "\ue003"}[name]
        self.dispatch([
            {"type": "key", "id": "keyboard",
             "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

