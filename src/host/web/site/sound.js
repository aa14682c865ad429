// Sound channels on Web Audio. A browser allows no sound before the first touch, so a channel
// waits for that, and then for its file, before it starts.

export class Sound {
  #context = null;
  #channels = new Map();
  #lastChannel = 0;
  // A decoded tune is tens of megabytes, so only the latest sound is kept.
  #latest = { name: null, buffer: null };

  // Call from the handlers of touch events.
  unlock() {
    if (!this.#context && window.AudioContext) {
      this.#context = new AudioContext();
      for (const channel of this.#channels.values()) this.#start(channel);
    }
    if (this.#context?.state !== 'running') this.#context?.resume().catch(() => {});
  }

  play(name, startMs, loops) {
    const channel = { name, loops, position: startMs / 1000, state: 'waiting' };
    this.#channels.set(++this.#lastChannel, channel);
    if (this.#context) this.#start(channel);
    return this.#lastChannel;
  }

  stop(id) {
    const channel = this.#channels.get(id);
    channel.position = this.position(id) / 1000;
    channel.state = 'stopped';
    channel.source?.stop();
    channel.source = null;
  }

  position(id) {
    const { position, source, startedAt } = this.#channels.get(id);
    if (!source) return position * 1000;
    return ((position + this.#context.currentTime - startedAt) % source.buffer.duration) * 1000;
  }

  completed(id) {
    return this.#channels.get(id).state === 'completed';
  }

  async #start(channel) {
    if (channel.state !== 'waiting') return;
    const buffer = await this.#load(channel.name);
    if (!buffer || channel.state !== 'waiting') return;
    const source = new AudioBufferSourceNode(this.#context, { buffer, loop: channel.loops > 1 });
    source.onended = () => {
      if (channel.state !== 'playing') return;
      Object.assign(channel, { state: 'completed', position: buffer.duration, source: null });
    };
    source.connect(this.#context.destination);
    source.start(0, channel.position, Math.max(0, buffer.duration * channel.loops - channel.position));
    Object.assign(channel, { state: 'playing', source, startedAt: this.#context.currentTime });
  }

  // Resolves to null for a sound that can't be fetched or decoded: the game goes on without it.
  #load(name) {
    if (this.#latest.name !== name) {
      const buffer = fetch(`sound/${name}.ogg`)
        .then((response) => response.arrayBuffer())
        .then((bytes) => this.#context.decodeAudioData(bytes))
        .catch((error) => {
          console.warn(`${name} stays silent: ${error}`);
          return null;
        });
      this.#latest = { name, buffer };
    }
    return this.#latest.buffer;
  }
}
