// The save record in local storage. Any access may throw, when storage is blocked or full.
//
// Every tab of the game shares it. A tab changes no text that differs from what it last read or
// wrote there, so that one left in the background can't undo what another has saved since.

const keyOf = (name) => `iron-sortie/${name}`;
const seen = new Map();

class Overtaken extends Error {}

function remember(name, text) {
  seen.set(keyOf(name), text);
  return text;
}

function guard(name) {
  const key = keyOf(name);
  if (seen.has(key) && localStorage.getItem(key) !== seen.get(key)) throw new Overtaken();
}

const operations = {
  read: (name) => remember(name, localStorage.getItem(keyOf(name))),
  write(name, text) {
    guard(name);
    localStorage.setItem(keyOf(name), text);
    remember(name, text);
  },
  erase(name) {
    guard(name);
    localStorage.removeItem(keyOf(name));
    remember(name, null);
  },

  keepAside(name) {
    let number = 1;
    while (operations.read(`${name}.kept-${number}`) !== null) ++number;
    const kept = `${name}.kept-${number}`;
    operations.write(kept, operations.read(name));
    return keyOf(kept);
  },
};

export const storage = {
  // Once this tab has found another's newer progress it saves nothing more until it is reloaded.
  refused: false,

  attempt(operation, name, text) {
    try {
      return { value: operations[operation](name, text) };
    } catch (error) {
      if (error instanceof Overtaken) {
        storage.refused = true;
        const advice = 'Reload the page to play on with what that tab saved.';
        return { error: `another tab of the game has saved since this one read it. ${advice}`, lasting: true };
      }
      return { error: error.name === 'QuotaExceededError' ? 'storage is full' : 'storage is blocked' };
    }
  },
};
