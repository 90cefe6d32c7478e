// A plain static file server for build/web on 127.0.0.1, as any web server would serve it. Set
// offline, it drops every request unanswered, as a network that is gone does.

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

function serve(root) {
  let offline = false;
  const server = http.createServer((request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    let file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, 'http://h').pathname)));
    if (!file.startsWith(root)) file = root;
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      server, url: `http://127.0.0.1:${server.address().port}/`,
      setOffline: (on) => {
        offline = on;
      },
    }));
  });
}

module.exports = {serve};
