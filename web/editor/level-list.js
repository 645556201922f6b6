// The level folder's list under the edit server (make serve EDIT=1): the levels in the
// order they are played, each with its tutorial mark, reordered and marked in the panel and
// saved through the server, which checks the list first. Unchanged, it saves the same bytes.
import { formatLevel } from "./format.js";

const $ = (id) => document.getElementById(id);

export class LevelListPanel {
  // `status(text)` says how a save went; `saved()` runs after a good one.
  constructor({ status, saved }) {
    this.status = status;
    this.saved = saved;
    this.doc = null;
    this.onDisk = "";
    $("save-list").addEventListener("click", () => this.save());
  }

  async load() {
    const r = await fetch("/edit/list", { cache: "no-store" });
    if (!r.ok) return;
    const text = await r.text();
    try {
      this.doc = JSON.parse(text);
      this.onDisk = text;
    } catch {
      this.doc = null;
    }
    this.render();
  }

  text() {
    return JSON.stringify(this.doc) === JSON.stringify(JSON.parse(this.onDisk)) ? this.onDisk : formatLevel(this.doc);
  }

  render() {
    $("list-section").hidden = !this.doc;
    if (!this.doc || !Array.isArray(this.doc.levels)) return;
    const entries = this.doc.levels;
    $("level-list").replaceChildren(...entries.map((entry, k) => {
      const item = document.createElement("li");
      const name = Object.assign(document.createElement("span"), { className: "name", textContent: entry.file });
      const tutorial = Object.assign(document.createElement("input"), { type: "checkbox", checked: entry.tutorial === true });
      tutorial.addEventListener("change", () => {
        if (tutorial.checked) entry.tutorial = true;
        else delete entry.tutorial;
        this.render();
      });
      const label = document.createElement("label");
      label.append(tutorial, "tutorial");
      const button = (text, title, disabled, to) => {
        const b = Object.assign(document.createElement("button"), { type: "button", textContent: text, title, disabled });
        b.addEventListener("click", () => {
          [entries[k], entries[to]] = [entries[to], entries[k]];
          this.render();
        });
        return b;
      };
      item.append(name, label, button("↑", "Earlier", k === 0, k - 1), button("↓", "Later", k === entries.length - 1, k + 1));
      return item;
    }));
    $("save-list").disabled = this.text() === this.onDisk;
  }

  async save() {
    const text = this.text();
    const r = await fetch("/edit/list", { method: "PUT", body: text, headers: { "Content-Type": "application/json" } });
    if (r.status === 422) {
      const { problems } = await r.json();
      this.status(`The list is not saved: ${problems.map((p) => p.text).join("; ")}`);
      return;
    }
    if (!r.ok) {
      this.status(`The list is not saved: ${r.status} ${r.statusText}`);
      return;
    }
    this.onDisk = text;
    this.status("Saved the level list (data/levels/levels.json).");
    await this.saved();
    this.render();
  }
}
