// Every text the page's reading view can show: the screen's text at each moment the program
// presents it (each wait for time or for a key), for keys that visit every screen, every state
// of its dialogs and every CD item, as plamen-headless draws them.

'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The key scripts, typed after the intro; sound on where the screen sounds (the intro's zoom
// paces itself by its beeps, the settings dialog's tone). Each is also taken key by key.
const CD_READ_KEYS = '1234567890.';
const CD_INSTALL_KEYS = 'QWERTYUIOPA';
const SCRIPTS = [
  {keys: '', sound: true},
  {keys: 'i0e0u0c0d0b0z0s0'},
  {keys: '0x'},
  {keys: 'h{down}{down}{down}{up}{up}{up}0'},
  {keys: 'r203004{enter}x1'},
  {keys: 'n1+x0+x9', sound: true},
  ...Array.from(CD_READ_KEYS, (key) => ({keys: `o${key}x*`})),
  ...Array.from(CD_INSTALL_KEYS, (key) => ({keys: `o${key}x*`})),
  {keys: 'okx*', sound: true},
  {keys: 'k'},
];

// The script's keys one by one, as the runner's syntax writes them.
function splitKeys(script) {
  return script.match(/\{[^}]*\}|./gu) || [];
}

// One run in a fresh folder with the driver file, the setting, and drive C (the unpacker and
// its archive) as the program's folder has them.
function run(runDir, {keys, sound, until = null}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'plamen-reading-'));
  try {
    fs.copyFileSync(path.join(runDir, 'EGAVGA.BGI'), path.join(dir, 'EGAVGA.BGI'));
    fs.cpSync(path.join(runDir, 'C'), path.join(dir, 'C'), {recursive: true});
    fs.writeFileSync(path.join(dir, 'Plamen.cfg'), sound ? '1\r\n' : '0\r\n');
    const args = ['--dir', dir, '--keys', keys, '--text', path.join(dir, 'text.txt'),
                  '--trace', path.join(dir, 'trace.txt')];
    if (until !== null) args.push('--until', String(until));
    try {
      execFileSync(path.join(runDir, 'plamen-headless'), args, {stdio: 'pipe'});
    } catch (error) {
      if (error.status === null) throw error;
    }
    return {text: fs.readFileSync(path.join(dir, 'text.txt'), 'utf8'),
            trace: fs.readFileSync(path.join(dir, 'trace.txt'), 'utf8').split('\n')};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// Every screen text, each with how it is reached ({keys, sound, until}).
function readingStates(runDir) {
  const states = new Map();  // text -> how
  const take = (how) => {
    const {text, trace} = run(runDir, how);
    if (!states.has(text)) states.set(text, how);
    return trace;
  };
  for (const {keys, sound = false} of SCRIPTS) {
    const split = splitKeys(keys);
    for (let n = 0; n <= split.length; ++n) take({keys: split.slice(0, n).join(''), sound});
    // The moments the whole script waits for time: what it shows then.
    const moments = new Set();
    for (const line of take({keys, sound})) {
      const [at, event] = line.split(' ');
      if (event === 'wait') moments.add(Number(at));
    }
    for (const until of moments) take({keys, sound, until});
  }
  return states;
}

module.exports = {readingStates, run};
