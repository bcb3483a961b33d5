// The page's replays and its small controls. Every game is recorded: the
// game hands the page each second of its replay (PageReplay.cpp), kept here
// up to a cap, and "Save replay" downloads it in the format game-sim
// --replay reads. A replay file dropped on the page or chosen with "Watch a
// replay" is handed to a fresh page, which plays it before the game starts:
// the game runs once per page.
var SkyfallReplays = (function () {
  // What is kept of a game, and the largest file watched: the game says,
  // when it starts (PageReplay.h).
  var cap = null;
  var HANDOVER = 'skyfall-watch';
  var FOLDER = '/watch';

  // How long a note stays before it fades, and how long the fading takes
  // (replays.css).
  var NOTE_MS = 5000, FADE_MS = 600;
  // A note's gap to the screen and the page's edges, in CSS pixels.
  var NOTE_GAP = 6;

  var chunks = [];
  var watching = takeHandover();
  var fading = null;
  // The last name saved under and how many saves it has had.
  var lastStamp = '', saves = 0;

  function element(id) { return document.getElementById(id); }
  function megabytes(bytes) { return (bytes / 1048576).toFixed(1) + ' MB'; }

  // One sentence where it covers none of the game, until the next, a tap
  // on it, a few seconds or the game's next state.
  function say(text) {
    var note = element('note');
    clearTimeout(fading);
    note.textContent = text;
    note.classList.remove('fading');
    note.hidden = !text;
    if (!text) return;
    placeNote();
    fading = setTimeout(function () {
      note.classList.add('fading');
      fading = setTimeout(function () { say(''); }, FADE_MS);
    }, NOTE_MS);
  }

  function box(left, top, right, bottom) {
    return { left: left, top: top, right: right, bottom: bottom };
  }

  // Where the note may go: below the screen, beside it, above it, and, where
  // the screen fills the page, over the bar (which covers the screen anyway).
  function noteSpaces() {
    var screen = element('screen').getBoundingClientRect();
    var width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    var bar = element('controls').getBoundingClientRect();
    return { margins: [box(0, screen.bottom, width, height), box(screen.right, bar.bottom, width, height),
                       box(0, 0, screen.left, height), box(0, 0, width, screen.top)],
             bar: bar };
  }

  // The note in the first space it fits in, at its bottom and in its
  // middle; over the bar in small print, cut to the bar's size, otherwise.
  function placeNote() {
    var note = element('note');
    if (note.hidden) return;
    var spaces = noteSpaces(), style = note.style;
    note.classList.remove('over-bar');
    for (var i = 0; i < spaces.margins.length; i++) {
      var space = spaces.margins[i];
      var room = space.right - space.left - 2 * NOTE_GAP;
      if (room < 120) continue;
      style.width = '';
      style.maxWidth = room + 'px';
      style.maxHeight = '';
      var width = note.offsetWidth, height = note.offsetHeight;
      if (height > space.bottom - space.top - 2 * NOTE_GAP) continue;
      style.left = space.left + (space.right - space.left - width) / 2 + 'px';
      style.top = space.bottom - NOTE_GAP - height + 'px';
      return;
    }
    note.classList.add('over-bar');
    style.left = spaces.bar.left + 'px';
    style.top = spaces.bar.top + 'px';
    style.maxWidth = spaces.bar.width + 'px';
    style.width = spaces.bar.width + 'px';
    style.maxHeight = spaces.bar.height + 'px';
  }

  // A replay left by the page before: its file goes into the page's file
  // system, and the game is started to play it.
  function takeHandover() {
    var handed = null;
    try {
      handed = JSON.parse(sessionStorage.getItem(HANDOVER));
      sessionStorage.removeItem(HANDOVER);
    } catch (e) {
      return null;
    }
    if (!handed) return null;
    var name = String(handed.name).replace(/[^\w. -]/g, '_').slice(0, 80) || 'replay.txt';
    Module.arguments = ['--play', name];
    Module.preRun = [].concat(Module.preRun || [], function () {
      FS.mkdir(FOLDER);
      FS.writeFile(FOLDER + '/' + name, handed.text);
      FS.chdir(FOLDER);
    });
    return name;
  }

  function two(n) { return (n < 10 ? '0' : '') + n; }

  // skyfall-YYYYMMDD-HHMMSS.txt, in local time; the second save within a
  // second is -2, and so on.
  function fileName(now) {
    var stamp = now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' +
                two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds());
    saves = stamp === lastStamp ? saves + 1 : 1;
    lastStamp = stamp;
    return 'skyfall-' + stamp + (saves > 1 ? '-' + saves : '') + '.txt';
  }

  // During play the game is paused first, as when the window leaves the
  // front: the download's dialog or panel takes the player away from it.
  // That stops a game in play, whose screen moves; at a menu, or in a game
  // paused already, nothing was running.
  function save() {
    var playing = !document.body.classList.contains('ended');
    var running = playing && SkyfallPage.moving();
    if (playing) SkyfallPage.pause();
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(chunks, { type: 'text/plain' }));
    link.download = fileName(new Date());
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    if (playing) say('Saved ' + link.download + (running ? '; the game is paused.' : '.'));
  }

  function watch(file) {
    if (!file) return;
    if (cap === null) {
      say('The game is still loading: drop ' + file.name + ' again once it shows.');
      return;
    }
    if (file.size > cap) {
      // In bytes where the megabytes would read alike.
      var size = megabytes(file.size) === megabytes(cap) ? function (n) { return n + ' bytes'; } : megabytes;
      say(file.name + ' is ' + size(file.size) + ': a replay this page plays is at most ' + size(cap) + '.');
      return;
    }
    file.text().then(function (text) {
      try {
        sessionStorage.setItem(HANDOVER, JSON.stringify({ name: file.name, text: text }));
      } catch (e) {
        say('The browser would not keep ' + file.name + ' for the replay: ' + e.message);
        return;
      }
      location.reload();
    }, function (e) { say('Could not read ' + file.name + ': ' + e.message); });
  }

  // Installed to the home screen, the page is fullscreen already.
  function fullscreenOffered() {
    var installed = window.matchMedia &&
      matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    return !installed && !navigator.standalone &&
      !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  }

  function fullscreenNow() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }

  function toggleFullscreen() {
    var root = document.documentElement;
    if (fullscreenNow()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      var asked = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
      if (asked && asked.catch) asked.catch(function (e) { say('No fullscreen: ' + e.message); });
    }
  }

  // A button does its thing and gives the focus back, so that a key meant
  // for the game does not press it again.
  function onPress(id, action) {
    element(id).addEventListener('click', function (e) {
      e.currentTarget.blur();
      action();
    });
  }

  function open() {
    var picker = element('picker');
    onPress('save', save);
    onPress('save-ended', save);
    onPress('watch', function () { picker.click(); });
    onPress('fullscreen', toggleFullscreen);
    onPress('again', function () { location.reload(); });
    element('note').addEventListener('click', function () { say(''); });
    element('fullscreen').hidden = !fullscreenOffered();
    ['fullscreenchange', 'webkitfullscreenchange'].forEach(function (change) {
      document.addEventListener(change, function () {
        element('fullscreen').textContent = fullscreenNow() ? 'Exit fullscreen' : 'Fullscreen';
      });
    });
    window.addEventListener('resize', placeNote);
    picker.addEventListener('change', function () { watch(picker.files[0]); picker.value = ''; });
    window.addEventListener('dragover', function (e) { e.preventDefault(); });
    window.addEventListener('drop', function (e) {
      e.preventDefault();
      watch(e.dataTransfer && e.dataTransfer.files[0]);
    });
    if (watching) {
      document.body.classList.add('watching');
      say('Watching ' + watching + ': Space pauses, comma and period step, 1-4 set the speed, ' +
          'the arrows seek 5 s; Escape stops it.');
    }
  }

  // The viewer of a watched replay: its keys and its controls, which say
  // their state in data attributes (at, total in ms; paused; speed, the
  // speed's number). The game names the keys and the speeds.
  var viewerKeys = [];

  function steer(key) { if (key >= 0) Module._skyfall_viewer_key(key); }

  function viewerButton(parent, label, key, title) {
    var button = document.createElement('button');
    button.textContent = label;
    button.dataset.key = key;
    if (title) button.title = title;
    button.addEventListener('click', function (e) {
      e.currentTarget.blur();
      steer(viewerKeys.indexOf(key));
    });
    parent.appendChild(button);
    return button;
  }

  function openViewer(keys, speeds) {
    viewerKeys = keys.split(' ');
    var bar = document.createElement('div');
    bar.id = 'viewer';
    bar.setAttribute('role', 'toolbar');
    bar.setAttribute('aria-label', 'Replay');
    viewerButton(bar, 'Pause', 'Space', 'Pause or go on (Space)').className = 'pause';
    viewerButton(bar, '\u25C2|', 'Comma', 'Back a frame (,)');
    viewerButton(bar, '|\u25B8', 'Period', 'On a frame (.)');
    viewerButton(bar, '\u22125 s', 'ArrowLeft', 'Back 5 s (\u2190)');
    viewerButton(bar, '+5 s', 'ArrowRight', 'On 5 s (\u2192)');
    speeds.split(' ').forEach(function (name, i) {
      viewerButton(bar, name, 'Digit' + (i + 1), 'Speed ' + name + ' (' + (i + 1) + ')')
        .className = 'speed';
    });
    var time = document.createElement('input');
    time.type = 'range';
    time.min = 0;
    time.step = 1000;
    time.setAttribute('aria-label', 'Time');
    time.addEventListener('change', function () {
      time.blur();
      Module._skyfall_viewer_seek(Number(time.value));
    });
    bar.appendChild(time);
    bar.appendChild(document.createElement('output'));
    document.body.appendChild(bar);
    window.addEventListener('keydown', function (e) {
      var key = viewerKeys.indexOf(e.code);
      if (key < 0 || e.ctrlKey || e.altKey || e.metaKey || !element('viewer')) return;
      e.preventDefault();
      steer(key);
    }, true);
  }

  function showViewer(said, at, total, paused, speed) {
    var bar = element('viewer');
    bar.dataset.at = at;
    bar.dataset.total = total;
    bar.dataset.paused = paused;
    bar.dataset.speed = speed;
    bar.querySelector('.pause').textContent = paused ? 'Play' : 'Pause';
    bar.querySelectorAll('.speed').forEach(function (button, i) {
      button.setAttribute('aria-pressed', i === speed);
    });
    var time = bar.querySelector('input');
    time.max = total;
    if (document.activeElement !== time) time.value = at;
    bar.querySelector('output').textContent = said;
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', open);
  else open();

  return {
    fileName: fileName,
    say: say,
    placeNote: placeNote,

    // The game has started, and keeps at most `largest` bytes of a replay:
    // the bar's buttons work from here.
    open: function (largest) {
      cap = largest;
      element('save').disabled = false;
      element('watch').disabled = false;
    },

    // A second of the game's replay. The recorder stops at the cap.
    recorded: function (text) { chunks.push(text); },

    viewerOpen: openViewer,
    viewer: showViewer,

    // What the replay's player said; a refused file leaves the game to start
    // as usual.
    watched: function (said, refused) {
      document.body.classList.remove('watching');
      var bar = element('viewer');
      if (bar) bar.remove();
      if (refused) {
        say('This file cannot be watched. ' + said.trim());
        return;
      }
      say('');
      document.body.classList.add('watched');
      element('ended-what').textContent = 'The replay of ' + watching + ' has ended.';
      element('said').textContent = said.trim();
    },
  };
})();
