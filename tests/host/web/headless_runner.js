// The same keys through plamen-headless: its screenshot, text and trace are what the page must
// show.

'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const {readIndexedPng} = require('./indexed_png');

// Runs the magazine in a fresh folder holding the driver file and a Plamen.cfg of that value.
function runHeadless(runDir, {keys = '', settings = '1', until = null}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'plamen-web-'));
  try {
    fs.copyFileSync(path.join(runDir, 'EGAVGA.BGI'), path.join(dir, 'EGAVGA.BGI'));
    fs.writeFileSync(path.join(dir, 'Plamen.cfg'), `${settings}\r\n`);
    const args = ['--dir', dir, '--keys', keys, '--screenshot', path.join(dir, 'screen.png'),
                  '--text', path.join(dir, 'text.txt'), '--trace', path.join(dir, 'trace.txt')];
    if (until !== null) args.push('--until', String(until));
    let status = 0;
    try {
      execFileSync(path.join(runDir, 'plamen-headless'), args, {stdio: 'pipe'});
    } catch (error) {
      if (error.status === null) throw error;
      status = error.status;
    }
    // Trace lines without their time, as the page keeps them.
    const trace = fs.readFileSync(path.join(dir, 'trace.txt'), 'utf8').split('\n')
                      .filter((line) => line !== '')
                      .map((line) => line.slice(line.indexOf(' ') + 1));
    return {status, trace, screen: readIndexedPng(path.join(dir, 'screen.png')),
            text: fs.readFileSync(path.join(dir, 'text.txt'), 'utf8')};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

module.exports = {runHeadless};
