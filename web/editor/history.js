// Undo and redo of every change: each state of the level's document as JSON, with what was
// selected. Typing in one field (a `key`) makes one entry however many keys it takes.
export class History {
  constructor() { this.reset("null"); }

  reset(json) {
    this.entries = [{ json, selection: null, group: [] }];
    this.at = 0;
    this.lastKey = null;
  }

  // Keeps a new state; false when it is the state already kept.
  record(json, selection, group, key = null) {
    if (json === this.entries[this.at].json) return false;
    const entry = { json, selection, group };
    if (key !== null && key === this.lastKey && this.at > 0 && this.at === this.entries.length - 1) {
      this.entries[this.at] = entry;
    } else {
      this.entries = this.entries.slice(0, this.at + 1);
      this.entries.push(entry);
      this.at += 1;
    }
    this.lastKey = key;
    return true;
  }

  // The next typing starts an entry of its own.
  close() { this.lastKey = null; }

  get canUndo() { return this.at > 0; }
  get canRedo() { return this.at < this.entries.length - 1; }
  get length() { return this.entries.length; }

  // Goes to the state `to`; returns it with the selection of the change that left it (so
  // an undo selects what the undone change was about), or null when there is none.
  go(to) {
    if (to < 0 || to >= this.entries.length) return null;
    this.at = to;
    this.lastKey = null;
    const about = this.entries[Math.min(to + 1, this.entries.length - 1)];
    return { json: this.entries[to].json, selection: about.selection, group: about.group || [] };
  }
}
