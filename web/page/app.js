// The lx36web page: everything it shows comes from lx36web's JSON API, with the access token
// from the URL (#token=...) in the X-LX36-Token header, and as ?token= for the event stream.
'use strict';

const token = (() => {
  const match = /(?:^|[#&])token=([0-9a-fA-F]+)/.exec(location.hash);
  if (match) sessionStorage.setItem('lx36web-token', match[1]);
  return match ? match[1] : sessionStorage.getItem('lx36web-token') || '';
})();

// Which controller this page shows (#controller=NAME; none: the first). Every call but the
// controller list goes to its part of the API.
const controllerName = (/(?:^|[#&])controller=([A-Za-z0-9_-]+)/.exec(location.hash) || [])[1] || '';
const apiPath = (path) => (controllerName && path !== '/api/controllers'
  ? path.replace(/^\/api(?=\/)/, '/api/c/' + controllerName) : path);

const $ = (id) => document.getElementById(id);
let readOnly = false;

// ---- API ------------------------------------------------------------------------------------

class ApiError extends Error {
  constructor(status, body) {
    super(body && body.message ? body.message : 'HTTP ' + status);
    this.status = status;
    this.body = body || {};
  }
}

async function api(path, body) {
  const options = { headers: { 'X-LX36-Token': token }, cache: 'no-store' };
  if (body !== undefined) {
    options.method = 'POST';
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  let response;
  try {
    response = await fetch(apiPath(path), options);
  } catch (e) {
    setLink(false);
    throw new ApiError(0, { message: 'lx36web does not answer' });
  }
  setLink(true);
  const reply = await response.json().catch(() => ({ message: 'HTTP ' + response.status }));
  if (!response.ok || reply.ok === false) throw new ApiError(response.status, reply);
  return reply;
}

function setLink(online) {
  const link = $('link');
  link.textContent = online ? 'online' : 'offline';
  link.className = 'badge ' + (online ? 'online' : 'offline');
}

// ---- messages, with result codes named and explained ----------------------------------------

function note(kind, text, result) {
  const item = document.createElement('li');
  item.className = kind;
  const time = document.createElement('time');
  time.textContent = clockText(Date.now(), 1000);
  item.append(time);
  if (result) {
    const name = document.createElement('b');
    name.textContent = result.name + ' (' + result.hex + ')';
    item.append(name, ' ' + result.meaning + ' [' + result.source + ']');
    if (text) item.append(document.createElement('br'), text);
  } else {
    const head = document.createElement('b');
    head.textContent = kind === 'error' ? 'refused' : 'done';
    item.append(head, ' ' + text);
  }
  const list = $('messages');
  list.prepend(item);
  while (list.children.length > 100) list.lastChild.remove();
}

function failed(error, what) {
  const body = error.body || {};
  note('error', (what ? what + ': ' : '') + (body.result ? body.operation || '' : error.message), body.result);
}

// ---- confirmation before anything changes the controller ------------------------------------

function confirmAction(text) {
  const dialog = $('confirm');
  $('confirm-text').textContent = text;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok'), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
  });
}

// ---- header ---------------------------------------------------------------------------------

async function loadIdentity() {
  try {
    const id = await api('/api/identify');
    $('model').textContent = id.model;
    $('controller-name').textContent = id.name;
    $('cpu-type').textContent = id.cpuTypeHex;
    $('endpoint').textContent = id.endpoint + (id.embedded ? ' (simulator)' : '');
    readOnly = id.readOnly;
    $('read-only').hidden = !readOnly;
    document.querySelectorAll('.remote, #clock-set, #upload-button').forEach((b) => { b.disabled = readOnly; });
  } catch (e) {
    failed(e, 'identify');
  }
}

async function pollHeader() {
  try {
    const status = await api('/api/status');
    const state = $('run-state');
    state.textContent = status.state;
    state.className = 'state ' + status.state.toLowerCase();
  } catch (e) {
    $('run-state').textContent = e.body && e.body.result ? e.body.result.name : 'unknown';
  }
  try {
    const clock = await api('/api/clock');
    $('clock').textContent = clock.valid ? clock.time.replace('T', ' ') + ' ' + clock.dayName : 'not set';
  } catch (e) {
    $('clock').textContent = '-';
  }
}

// ---- several controllers: a row each, this page's marked -----------------------------------

async function pollOverview() {
  try {
    const list = (await api('/api/controllers')).controllers;
    $('overview').hidden = list.length < 2;
    const body = $('overview-table').tBodies[0];
    body.replaceChildren(...list.map((c, i) => {
      const row = document.createElement('tr');
      row.dataset.controller = c.name;
      const shown = controllerName ? c.name === controllerName : i === 0;
      if (shown) row.className = 'shown';
      const name = document.createElement('td');
      const link = document.createElement('a');
      link.href = '#token=' + token + '&controller=' + encodeURIComponent(c.name);
      link.textContent = c.name;
      if (shown) link.setAttribute('aria-current', 'page');
      name.append(link);
      const error = c.lastError ? (c.lastError.result ? c.lastError.result.name : c.lastError.message) : '';
      const cells = [c.state || '-', c.clock ? c.clock.replace('T', ' ') : '-', c.online ? 'online' : 'offline',
        error].map((text, j) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        if (j === 0) cell.className = 'state ' + String(c.state || '').toLowerCase();
        if (j === 2) cell.className = c.online ? 'good' : 'bad';
        return cell;
      });
      row.append(name, ...cells);
      return row;
    }));
  } catch (e) {
    $('overview').hidden = true;
  }
}

// ---- remote operations and clock ------------------------------------------------------------

async function remote(op) {
  const body = {};
  if (op === 'run' || op === 'pause') body.mode = Number($('remote-mode').value);
  if (op === 'run') body.clear = Number($('remote-clear').value);
  const detail = Object.keys(body).map((k) => k + ' ' + body[k]).join(', ');
  if (!(await confirmAction('Remote ' + op + (detail ? ' (' + detail + ')' : '') + ' on the controller?'))) return;
  try {
    await api('/api/remote/' + op, body);
    note('info', 'remote ' + op);
  } catch (e) {
    failed(e, 'remote ' + op);
  }
  pollHeader();
}

async function setClock() {
  const text = $('clock-time').value.trim();
  if (!(await confirmAction('Set the controller clock to ' + (text || "this computer's time") + '?'))) return;
  try {
    const reply = await api('/api/clock', text ? { time: text } : {});
    note('info', 'clock set to ' + reply.set.replace('T', ' '));
  } catch (e) {
    failed(e, 'clock');
  }
  pollHeader();
}

// ---- error information and drives -----------------------------------------------------------

// The error information named and explained, the words as read one click away.
async function loadErrors() {
  const named = $('error-table').tBodies[0];
  const raw = $('error-raw').tBodies[0];
  try {
    const block = await api('/api/errors');
    named.replaceChildren();
    block.fields.forEach((field) => {
      const row = document.createElement('tr');
      row.dataset.field = field.name;
      const first = field.words[0].device;
      const last = field.words[field.words.length - 1].device;
      const cells = [field.name, field.text + (field.meaning ? ': ' + field.meaning : ''),
        first === last ? first : first + '\u2013' + last];
      cells.forEach((text, i) => {
        const cell = document.createElement(i === 0 ? 'th' : 'td');
        cell.textContent = text;
        row.append(cell);
      });
      if (field.words.some((w) => w.value !== 0)) row.className = 'nonzero';
      named.append(row);
    });
    raw.replaceChildren();
    block.values.forEach((value, i) => {
      const row = document.createElement('tr');
      const name = document.createElement('td');
      name.textContent = 'SD' + i;
      const hex = document.createElement('td');
      hex.textContent = '0x' + value.toString(16).toUpperCase().padStart(4, '0');
      if (value !== 0) hex.className = 'nonzero';
      row.append(name, hex);
      raw.append(row);
    });
  } catch (e) {
    failed(e, 'error information');
  }
}

const drive = () => Number($('drive').value);

async function loadDrives() {
  const body = $('file-table').tBodies[0];
  body.replaceChildren();
  try {
    const listing = await api('/api/files?drive=' + drive());
    listing.files.forEach((file) => {
      const row = document.createElement('tr');
      row.dataset.file = file.name;
      [file.name, file.size, file.time.replace('T', ' '), file.attribute].forEach((text) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.append(cell);
      });
      const action = document.createElement('td');
      const button = document.createElement('button');
      button.className = 'small';
      button.textContent = 'Download';
      button.addEventListener('click', () => download(file.name));
      action.append(button);
      row.append(action);
      body.append(row);
    });
    $('drives-note').textContent = listing.files.length + ' files on drive ' + listing.drive + '.';
  } catch (e) {
    $('drives-note').textContent = 'listing: ' + (e.body && e.body.result ? e.body.result.name + ': ' + e.body.result.meaning : e.message);
  }
}

function fileQuery(name) {
  return '?drive=' + drive() + '&name=' + encodeURIComponent(name);
}

async function download(name) {
  try {
    const response = await fetch(apiPath('/api/files/download') + fileQuery(name), { headers: { 'X-LX36-Token': token } });
    if (!response.ok) throw new ApiError(response.status, await response.json().catch(() => null));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(await response.blob());
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    note('info', 'downloaded ' + name + ' from drive ' + drive());
  } catch (e) {
    failed(e, 'download ' + name);
  }
}

async function upload() {
  const file = $('upload-file').files[0];
  const name = ($('upload-name').value.trim() || (file ? file.name : '')).toUpperCase();
  if (!file || !name) return note('error', 'choose a file and the name it gets on the drive');
  if (!(await confirmAction('Write ' + file.size + ' bytes to ' + name + ' on drive ' + drive() + '?'))) return;
  try {
    const response = await fetch(apiPath('/api/files/upload') + fileQuery(name), {
      method: 'POST',
      headers: { 'X-LX36-Token': token, 'Content-Type': 'application/octet-stream' },
      body: file,
    });
    const reply = await response.json().catch(() => ({}));
    if (!response.ok || reply.ok === false) throw new ApiError(response.status, reply);
    note('info', 'uploaded ' + name + ' (' + reply.size + ' bytes) to drive ' + drive());
  } catch (e) {
    failed(e, 'upload ' + name);
  }
  loadDrives();
}

// The keyword goes to lx36web once and is forgotten by the page at once.
async function useKeyword(set) {
  const field = $('drive-keyword');
  const body = set ? { drive: drive(), keyword: field.value } : { drive: drive() };
  field.value = '';
  try {
    await api('/api/files/keyword', body);
    note('info', set ? 'keyword in use for drive ' + drive() : 'no keyword for drive ' + drive());
  } catch (e) {
    failed(e, 'keyword');
  }
  loadDrives();
}

// ---- start ----------------------------------------------------------------------------------

document.addEventListener('DOMContentLoaded', () => {
  startTrend();
  document.querySelectorAll('.remote').forEach((b) => b.addEventListener('click', () => remote(b.dataset.op)));
  $('clock-set').addEventListener('click', setClock);
  $('errors-refresh').addEventListener('click', loadErrors);
  $('drive-form').addEventListener('submit', (e) => { e.preventDefault(); loadDrives(); });
  $('drive').addEventListener('change', loadDrives);
  $('drive-keyword-set').addEventListener('click', () => useKeyword(true));
  $('drive-keyword-clear').addEventListener('click', () => useKeyword(false));
  $('upload-button').addEventListener('click', upload);
  $('download-button').addEventListener('click', () => download($('download-name').value.trim().toUpperCase()));

  if (!token) note('error', 'no access token: open the URL that lx36web printed at its start');
  loadIdentity();
  pollHeader();
  // A controller that does not answer holds a poll for its timeout: the next waits for it.
  const unlessRunning = (poll) => {
    let running = false;
    return async () => {
      if (running) return;
      running = true;
      try { await poll(); } finally { running = false; }
    };
  };
  setInterval(unlessRunning(pollHeader), 2000);
  pollOverview();
  setInterval(unlessRunning(pollOverview), 2000);
  window.addEventListener('hashchange', () => location.reload()); // another controller's page
  loadErrors();
  loadDrives();
  startTable();
});

// What a test or a curious engineer can ask the page from the console.
window.lx36web = Object.assign({}, trendConsole);
