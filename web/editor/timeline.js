// A run of the level over time, as the page watches it (the bot's proof, the busters' rounds,
// the designer's route walked): the ghost's place and the busters' at each point of `path`
// ([frame, x, z] every few frames), shown at one moment at a time by its slider and clock, and
// played at the game's own pace by its button.
//
//   const t = new Timeline({ play, slider, clock }, () => currentRun(), (k) => redraw());
//   t.show(10);  t.toggle();  t.stop();  t.refresh();   // t.moment, t.playing
export class Timeline {
  constructor({ play, slider, clock }, run, shown) {
    this.play = play;
    this.slider = slider;
    this.clock = clock;
    this.run = run;      // the run shown now, or null
    this.shown = shown;  // told of every moment shown
    this.moment = null;
    this.playing = false;
    play.addEventListener("click", () => this.toggle());
    slider.addEventListener("input", () => {
      this.stop();
      this.show(Number(slider.value));
    });
  }

  // The run's length on the slider; a new run starts at no moment.
  refresh() {
    const r = this.run();
    if (r !== this.last) {
      this.last = r;
      this.moment = null;
      this.stop();
    }
    if (r && r.path) this.slider.max = String(Math.max(0, r.path.length - 1));
  }

  show(k) {
    const r = this.run();
    if (!r || !r.path || r.path.length === 0) return;
    this.moment = Math.max(0, Math.min(r.path.length - 1, k));
    this.slider.value = String(this.moment);
    this.clock.textContent = `${(r.path[this.moment][0] / 60).toFixed(2)} s`;
    this.shown(this.moment);
  }

  stop() {
    this.playing = false;
    this.play.textContent = "Play";
  }

  // Plays from the moment shown (from the start at the end), or pauses.
  toggle() {
    const r = this.run();
    if (!r || this.playing) {
      this.stop();
      return;
    }
    this.show(this.moment === null || this.moment >= r.path.length - 1 ? 0 : this.moment);
    this.playing = true;
    this.play.textContent = "Pause";
    const startedAt = performance.now();
    const startFrame = r.path[this.moment][0];
    const step = () => {
      if (!this.playing || this.run() !== r) {
        this.stop();
        return;
      }
      const frame = startFrame + ((performance.now() - startedAt) / 1000) * 60;
      let k = this.moment;
      while (k + 1 < r.path.length && r.path[k + 1][0] <= frame) ++k;
      this.show(k);
      if (k >= r.path.length - 1) {
        this.stop();
        return;
      }
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }
}
