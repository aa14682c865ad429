// The save record in local storage. Any access may throw, when storage is blocked or full.

const keyOf = (name) => `iron-sortie/${name}`;

const operations = {
  read: (name) => localStorage.getItem(keyOf(name)),
  write: (name, text) => localStorage.setItem(keyOf(name), text),
  erase: (name) => localStorage.removeItem(keyOf(name)),

  keepAside(name) {
    let number = 1;
    while (operations.read(`${name}.kept-${number}`) !== null) ++number;
    const kept = `${name}.kept-${number}`;
    operations.write(kept, operations.read(name));
    return keyOf(kept);
  },
};

export const storage = {
  attempt(operation, name, text) {
    try {
      return { value: operations[operation](name, text) };
    } catch (error) {
      return { error: error.name === 'QuotaExceededError' ? 'storage is full' : 'storage is blocked' };
    }
  },
};
