// Publishing a copy of the page as a site's owner would: new files and a service worker of a
// new version that lists each file with the SHA-256 of the bytes meant to be published, as the
// build writes it. What the server then sends may differ (a publish caught halfway).

'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// Writes the changed files ({name: contents}) into dir and a worker of that version for them.
function publish(dir, version, changed = {}) {
  for (const [name, contents] of Object.entries(changed)) {
    fs.writeFileSync(path.join(dir, name), contents);
  }
  const worker = path.join(dir, 'service_worker.js');
  const text = fs.readFileSync(worker, 'utf8')
                   .replace(/const VERSION = '[^']*'/, `const VERSION = '${version}'`)
                   .replace(/\['([^']+)', '[0-9a-f]{64}'\]/g, (line, file) => {
                     const bytes = fs.readFileSync(path.join(dir, file === './' ? 'index.html' : file));
                     return `['${file}', '${sha256(bytes)}']`;
                   });
  fs.writeFileSync(worker, text);
}

module.exports = {publish};
