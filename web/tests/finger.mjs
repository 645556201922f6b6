// One finger on the page through the browser's own input pipeline (trusted touch events),
// in CSS pixels, and where the game drew its joystick's ring, in the same pixels.
export class Finger {
  constructor(cdp) {
    this.cdp = cdp;
    this.at = null;
  }

  static async on(context, page) {
    return new Finger(await context.newCDPSession(page));
  }

  async down(p) {
    this.at = p;
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  }

  async move(p) {
    this.at = p;
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  }

  async up() {
    this.at = null;
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async tap(p, page) {
    await this.down(p);
    await page.waitForTimeout(40);
    await this.up();
  }
}

// The ring's middle from the game's state (canvas pixels from the bottom-left) in CSS
// pixels of the page, through the canvas's box; null while the ring is hidden.
export function ringOnPage(state, box) {
  if (!state.ring) return null;
  const [x, y] = state.ring;
  return {
    x: box.x + (x * box.width) / state.canvas[0],
    y: box.y + box.height - (y * box.height) / state.canvas[1],
  };
}
