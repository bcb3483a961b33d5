// The page around the game: the canvas, the input queue, Web Audio, and the
// bridge the web backend calls (WebBackend.cpp). Input is only queued here;
// the game drains the queue when it polls, never while it is suspended.
var SkyfallPage = (function () {
  // The game's folder in the file system, PageEvent's kinds (PageInput.h)
  // and the page's names of the handheld's keys, as the web backend hands
  // them to open().
  var gameFolder = null, kind = null, handheldKeys = null;

  // A hidden page has no animation frames: the game is woken this often
  // instead, enough to hear that it went to the background and pause.
  var HIDDEN_WAKE_MS = 250;
  // Animation frames that have not come for two refreshes of a common
  // display have stopped (a still screen asks for none); starting them
  // again takes a browser a frame or two.
  var STOPPED_MS = 2 * 1000 / 60;
  // A game in play changes its picture every refresh: one unchanged for
  // this long stands still (a menu, a paused game).
  var STILL_MS = 200;

  var queue = [];
  var canvas = null, context = null;
  var audio = null, sounds = {}, playing = null;
  var pressId = null;
  var waking = null, refreshed = false, frameAsked = false, timer = null, lastFrame = 0;
  var lastChange = 0;
  var decoded = null;

  // Figures the tests and measurements read: when the first frame was
  // shown, the time the game ran (not waited) before each of its waits on a
  // shown page (for a refresh or input), when those began, the parts of frames put on the canvas,
  // the sounds it started, and at its latest wait the game's clock and how
  // many sleeps had moved it.
  var stats = { firstFrame: null, frames: [], frameStarts: [], puts: 0, sounds: 0, ticks: 0,
                sleeps: 0 };
  var runningSince = performance.now(), busy = 0;

  // Queued input wakes the game at once; where animation frames have
  // stopped, it is drawn at once too.
  function push(which, x, y, code, modified) {
    queue.push({ kind: which, x: x || 0, y: y || 0, code: code || '', modified: !!modified });
    if (performance.now() - lastFrame > STOPPED_MS) refreshed = true;
    wake(1);
  }

  function wake(byInput) {
    if (!waking) return;
    var resolve = waking;
    waking = null;
    clearTimeout(timer);
    timer = null;
    runningSince = performance.now();
    resolve(byInput);
  }

  // The display's refreshes, asked for only while the game waits for one.
  function beat() {
    frameAsked = false;
    lastFrame = performance.now();
    if (!document.hidden) {
      refreshed = true;
      wake(0);
    }
  }

  function askFrame() {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(beat);
  }

  // A wake-up without an animation frame; the idle beat's stands in for one.
  function wakeLater(ms, refreshes) {
    timer = setTimeout(function () {
      if (refreshes) refreshed = true;
      wake(0);
    }, ms);
  }

  function queueLayout() { push(kind.layout, window.innerWidth, window.innerHeight); }

  function foregroundNow() { return !document.hidden && document.hasFocus(); }

  function foregroundChanged() { push(foregroundNow() ? kind.foreground : kind.background); }

  // The game's screen area takes every pointer: a press keeps its pointer
  // until the release, wherever that happens.
  function listenPointers(area) {
    area.addEventListener('pointerdown', function (e) {
      startAudio();
      if (!e.isPrimary || e.button !== 0 || pressId !== null) return;
      pressId = e.pointerId;
      area.setPointerCapture(e.pointerId);
      push(kind.pointerDown, e.clientX, e.clientY);
      e.preventDefault();
    });
    area.addEventListener('pointermove', function (e) {
      if (e.pointerId === pressId) push(kind.pointerMove, e.clientX, e.clientY);
    });
    function release(e) {
      if (e.pointerId !== pressId) return;
      pressId = null;
      push(kind.pointerUp, e.clientX, e.clientY);
    }
    area.addEventListener('pointerup', release);
    area.addEventListener('pointercancel', release);
    area.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }

  function listenKeys() {
    function key(which) {
      return function (e) {
        if (which === kind.keyDown) startAudio();
        push(which, 0, 0, e.code, e.ctrlKey || e.altKey || e.metaKey);
        // The handheld's keys are kept from the page, which would scroll or
        // open its help on them; the browser's own keys stay its own.
        if (handheldKeys.has(e.code)) e.preventDefault();
      };
    }
    window.addEventListener('keydown', key(kind.keyDown));
    window.addEventListener('keyup', key(kind.keyUp));
  }

  function listenForeground() {
    document.addEventListener('visibilitychange', foregroundChanged);
    window.addEventListener('blur', foregroundChanged);
    window.addEventListener('focus', foregroundChanged);
    window.addEventListener('resize', queueLayout);
  }

  // Browsers let sound start only from a press: the context is made, or
  // resumed, on the first one. The sounds were decoded at start-up.
  function startAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === 'suspended') audio.resume();
  }

  function decodeSounds() {
    if (!window.OfflineAudioContext) return;
    var decoder = new OfflineAudioContext(1, 1, 48000);
    FS.readdir(gameFolder).filter(function (name) { return /\.wav$/.test(name); })
      .forEach(function (name) {
        var path = gameFolder + '/' + name;
        var bytes = FS.readFile(path);
        decoder.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
          .then(function (buffer) { sounds[path] = buffer; }, function () {});
      });
  }

  return {
    stats: stats,

    open: function (folder, keys, kinds) {
      gameFolder = folder;
      handheldKeys = new Set(keys);
      kind = kinds;
      canvas = document.getElementById('screen');
      context = canvas.getContext('2d', { alpha: false });
      var area = document.getElementById('area');
      listenPointers(area);
      listenKeys();
      listenForeground();
      queueLayout();
      decodeSounds();
    },

    next: function (kindAt, x, y, code, codeSize, modified) {
      var e = queue.shift();
      if (!e) return 0;
      HEAP32[kindAt >> 2] = e.kind;
      HEAPF64[x >> 3] = e.x;
      HEAPF64[y >> 3] = e.y;
      stringToUTF8(e.code, code, codeSize);
      HEAP32[modified >> 2] = e.modified ? 1 : 0;
      return 1;
    },

    place: function (left, top, width, height, ratio) {
      var style = canvas.style;
      style.left = left / ratio + 'px';
      style.top = top / ratio + 'px';
      style.width = width / ratio + 'px';
      style.height = height / ratio + 'px';
      SkyfallReplays.placeNote();
    },

    // The changed part of the frame on show, left <= x < right, top <= y < bottom.
    present: function (rgba, width, height, left, top, right, bottom) {
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0, left, top, right - left,
                           bottom - top);
      stats.puts++;
      lastChange = performance.now();
      if (stats.firstFrame === null) {
        stats.firstFrame = performance.now();
        document.body.classList.add('playing');
      }
    },

    // Whether an animation frame came since the game last asked.
    refreshed: function () {
      var answer = refreshed;
      refreshed = false;
      return answer ? 1 : 0;
    },

    // Until the next animation frame (0) or input (1); on a still screen,
    // for idleMs instead, asking for no animation frame; on a hidden page,
    // which has none, for a while.
    wait: function (ticks, sleeps, idleMs) {
      stats.ticks = ticks;
      stats.sleeps = sleeps;
      var now = performance.now();
      busy += now - runningSince;
      if (!document.hidden) {
        stats.frames.push(busy);
        stats.frameStarts.push(now);
        busy = 0;
      }
      return new Promise(function (resolve) {
        waking = resolve;
        if (queue.length) wake(1);
        else if (document.hidden) wakeLater(HIDDEN_WAKE_MS, false);
        else if (idleMs > 0) wakeLater(idleMs, true);
        else {
          askFrame();
          // Until animation frames come again, a timer stands in for them.
          if (performance.now() - lastFrame > STOPPED_MS) wakeLater(1000 / 60, true);
        }
      });
    },

    // A new sound cuts off the one still playing, as on the device.
    play: function (path) {
      stats.sounds++;
      var buffer = sounds[path];
      if (!audio || audio.state !== 'running' || !buffer) return;
      if (playing) playing.stop();
      playing = audio.createBufferSource();
      playing.buffer = buffer;
      playing.connect(audio.destination);
      playing.start();
    },

    // A JPEG through the browser's own decoder, without colour management;
    // the pixels wait here for takeDecoded.
    decode: async function (file, size, width, height) {
      try {
        var blob = new Blob([HEAPU8.slice(file, file + size)], { type: 'image/jpeg' });
        var bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none',
                                                     premultiplyAlpha: 'none' });
        var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        var drawing = canvas.getContext('2d');
        drawing.drawImage(bitmap, 0, 0);
        decoded = drawing.getImageData(0, 0, bitmap.width, bitmap.height).data;
        HEAP32[width >> 2] = bitmap.width;
        HEAP32[height >> 2] = bitmap.height;
        return 1;
      } catch (e) {
        return 0;
      }
    },

    takeDecoded: function (rgba) {
      HEAPU8.set(decoded, rgba);
      decoded = null;
    },

    // Whether the screen is moving: a game in play, not a menu.
    moving: function () { return performance.now() - lastChange < STILL_MS; },

    // The game pauses as when the window leaves the front (and the replay
    // records it so): it hears that the window went to the background and,
    // where it is still in front, that it came back.
    pause: function () {
      if (!kind) return;
      push(kind.background);
      foregroundChanged();
    },

    ended: function () {
      if (playing) playing.stop();
      SkyfallReplays.say('');
      document.body.classList.remove('playing');
      document.body.classList.add('ended');
    },
  };
})();
