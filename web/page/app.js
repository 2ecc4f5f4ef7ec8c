// The lx36web page: everything it shows comes from lx36web's JSON API, with the access token
// from the URL (#token=...) in the X-LX36-Token header, and as ?token= for the event stream.
'use strict';

const token = (() => {
  const match = /(?:^|[#&])token=([0-9a-fA-F]+)/.exec(location.hash);
  if (match) sessionStorage.setItem('lx36web-token', match[1]);
  return match ? match[1] : sessionStorage.getItem('lx36web-token') || '';
})();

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
    response = await fetch(path, options);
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
  time.textContent = new Date().toLocaleTimeString();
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

// ---- trend ----------------------------------------------------------------------------------

const trend = {
  devices: [],
  kinds: [],
  keepMinutes: 10,
  paused: false,
  samples: [], // {t, values}
  chart: null,
};

const palette = ['#1f6feb', '#cf222e', '#1a7f37', '#9a6700', '#8250df', '#bf3989', '#0a7ea4', '#57606a'];

function makeChart() {
  if (typeof Chart === 'undefined') {
    $('trend-note').textContent = 'Chart.js is not available: the samples are kept and the CSV works.';
    return;
  }
  trend.chart = new Chart($('trend-chart'), {
    type: 'line',
    data: { datasets: [] },
    options: {
      animation: false,
      maintainAspectRatio: false,
      parsing: false,
      normalized: true,
      interaction: { mode: 'nearest', axis: 'x', intersect: false },
      elements: { point: { radius: 0 }, line: { borderWidth: 2 } },
      scales: {
        x: { type: 'linear', ticks: { maxRotation: 0, callback: (v) => new Date(v).toLocaleTimeString() } },
        y: { beginAtZero: true, title: { display: true, text: 'value' } },
        // Bits get an axis of their own, so an ON beside a word of thousands still shows.
        bits: { position: 'right', min: -0.1, max: 1.1, grid: { display: false },
                ticks: { stepSize: 1, callback: (v) => (v === 1 ? 'ON' : v === 0 ? 'OFF' : '') } },
      },
      plugins: { tooltip: { callbacks: { title: (items) => new Date(items[0].parsed.x).toLocaleTimeString() } } },
    },
  });
}

function redrawTrend() {
  if (!trend.chart) return;
  const oldest = Date.now() - trend.keepMinutes * 60000;
  trend.chart.data.datasets = trend.devices.map((device, i) => ({
    label: device,
    borderColor: palette[i % palette.length],
    backgroundColor: palette[i % palette.length],
    stepped: true,
    yAxisID: trend.kinds[i] === 'bit' || trend.kinds[i] === 'bit of word' ? 'bits' : 'y',
    data: trend.samples.filter((s) => s.t >= oldest).map((s) => ({ x: s.t, y: s.values[i] })),
  }));
  trend.chart.update('none');
}

function showPlan(plan) {
  trend.devices = plan.running ? plan.devices : [];
  trend.kinds = plan.running ? plan.kinds || [] : [];
  trend.keepMinutes = plan.keepMinutes;
  const list = $('trend-devices');
  list.replaceChildren();
  trend.devices.forEach((device) => {
    const chip = document.createElement('li');
    const remove = document.createElement('button');
    remove.textContent = '\u00d7';
    remove.title = 'stop watching ' + device;
    remove.addEventListener('click', () => registerTrend(trend.devices.filter((d) => d !== device)));
    chip.append(device, remove);
    list.append(chip);
  });
  $('trend-note').textContent = plan.running
    ? 'Sampling every ' + plan.intervalMs / 1000 + ' s; the last ' + plan.keepMinutes + ' min are kept.'
    : 'Add devices to watch them; they are registered with the controller\'s monitor.';
}

async function registerTrend(devices) {
  try {
    if (devices.length === 0) {
      await api('/api/monitor/stop', {});
      trend.samples = [];
      showPlan({ running: false, devices: [], keepMinutes: trend.keepMinutes });
    } else {
      const plan = await api('/api/monitor', {
        devices,
        intervalMs: Number($('trend-interval').value),
        keepMinutes: Number($('trend-keep').value),
      });
      trend.samples = [];
      showPlan(plan);
    }
    redrawTrend();
  } catch (e) {
    failed(e, 'trend');
  }
}

function addSample(sample) {
  const last = trend.samples[trend.samples.length - 1];
  if (last && sample.t <= last.t) return;
  trend.samples.push(sample);
  const oldest = Date.now() - trend.keepMinutes * 60000;
  while (trend.samples.length && trend.samples[0].t < oldest) trend.samples.shift();
  if (!trend.paused) redrawTrend();
}

let lastTrendError = '';
function listenTrend() {
  const events = new EventSource('/api/monitor/events?token=' + encodeURIComponent(token));
  events.addEventListener('open', async () => {
    try {
      const snapshot = await api('/api/monitor');
      showPlan(snapshot);
      trend.samples = snapshot.samples;
      redrawTrend();
    } catch (e) {
      failed(e, 'trend');
    }
  });
  events.addEventListener('sample', (event) => { lastTrendError = ''; addSample(JSON.parse(event.data)); });
  events.addEventListener('plan', (event) => {
    showPlan(JSON.parse(event.data));
    trend.samples = [];
    redrawTrend();
  });
  events.addEventListener('error', (event) => {
    if (!event.data) return; // the stream itself broke; EventSource reconnects
    const failure = JSON.parse(event.data).error;
    const text = JSON.stringify(failure);
    if (text === lastTrendError) return; // one message per kind of failure, not one per sample
    lastTrendError = text;
    note('error', 'trend: ' + (failure.message || failure.operation), failure.result);
  });
}

function downloadCsv() {
  const rows = [['time'].concat(trend.devices).join(',')];
  trend.samples.forEach((s) => rows.push([new Date(s.t).toISOString()].concat(s.values).join(',')));
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([rows.join('\n') + '\n'], { type: 'text/csv' }));
  link.download = 'lx36web-trend-' + new Date().toISOString().replace(/[:.]/g, '-') + '.csv';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// ---- device table ---------------------------------------------------------------------------

let shownRange = null; // {device, count}

async function readTable(device, count) {
  try {
    const range = await api('/api/read?device=' + encodeURIComponent(device) + '&count=' + count);
    shownRange = { device, count };
    const body = $('device-table').tBodies[0];
    body.replaceChildren();
    range.points.forEach((point) => body.append(tableRow(range.kind, point)));
  } catch (e) {
    failed(e, 'read ' + device);
  }
}

function tableRow(kind, point) {
  const row = document.createElement('tr');
  row.dataset.device = point.name;
  const name = document.createElement('td');
  name.textContent = point.name;
  const value = document.createElement('td');
  const hex = document.createElement('td');
  hex.textContent = '0x' + point.value.toString(16).toUpperCase().padStart(kind === 'bit' ? 1 : 4, '0');
  const action = document.createElement('td');
  const button = document.createElement('button');
  button.className = 'small';
  button.disabled = readOnly;
  if (kind === 'bit') {
    value.textContent = point.value ? 'ON' : 'OFF';
    button.textContent = point.value ? 'Turn off' : 'Turn on';
    button.addEventListener('click', () => writeBit(point.name, !point.value));
  } else {
    const input = document.createElement('input');
    input.value = point.value;
    input.disabled = readOnly;
    input.addEventListener('keydown', (e) => { if (e.key === 'Enter') writeWord(point.name, input.value); });
    value.append(input);
    button.textContent = 'Write';
    button.addEventListener('click', () => writeWord(point.name, input.value));
  }
  action.append(button);
  row.append(name, value, hex, action);
  return row;
}

function parseWord(text) {
  const t = text.trim();
  const n = /^-?0x[0-9a-f]+$/i.test(t) ? parseInt(t, 16) : /^-?\d+$/.test(t) ? parseInt(t, 10) : NaN;
  return Number.isInteger(n) && n >= -32768 && n <= 65535 ? n : null;
}

async function writeWord(device, text) {
  const value = parseWord(text);
  if (value === null) return note('error', "'" + text + "' is not a 16-bit value (0 to 65535, -32768 to -1 or 0x...)");
  if (!(await confirmAction('Write ' + value + ' to ' + device + '?'))) return;
  try {
    await api('/api/write', { device, values: [value] });
    note('info', 'wrote ' + value + ' to ' + device);
  } catch (e) {
    failed(e, 'write ' + device);
  }
  if (shownRange) readTable(shownRange.device, shownRange.count);
}

async function writeBit(device, on) {
  if (!(await confirmAction('Turn ' + device + (on ? ' on' : ' off') + '?'))) return;
  try {
    await api('/api/bit', { device, on });
    note('info', device + (on ? ' turned on' : ' turned off'));
  } catch (e) {
    failed(e, device);
  }
  if (shownRange) readTable(shownRange.device, shownRange.count);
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

async function loadErrors() {
  const body = $('error-table').tBodies[0];
  try {
    const block = await api('/api/errors');
    body.replaceChildren();
    for (let i = 0; i < block.values.length; i += 2) {
      const row = document.createElement('tr');
      for (let j = i; j < Math.min(i + 2, block.values.length); ++j) {
        const name = document.createElement('td');
        name.textContent = 'SD' + j;
        const value = document.createElement('td');
        value.textContent = '0x' + block.values[j].toString(16).toUpperCase().padStart(4, '0');
        if (block.values[j] !== 0) value.className = 'nonzero';
        row.append(name, value);
      }
      body.append(row);
    }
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
    const response = await fetch('/api/files/download' + fileQuery(name), { headers: { 'X-LX36-Token': token } });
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
    const response = await fetch('/api/files/upload' + fileQuery(name), {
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
  makeChart();
  $('trend-form').addEventListener('submit', (e) => {
    e.preventDefault();
    const device = $('trend-device').value.trim().toUpperCase();
    if (!device || trend.devices.includes(device)) return;
    $('trend-device').value = '';
    registerTrend(trend.devices.concat([device]));
  });
  const replan = () => { if (trend.devices.length) registerTrend(trend.devices); };
  $('trend-interval').addEventListener('change', replan);
  $('trend-keep').addEventListener('change', replan);
  $('trend-pause').addEventListener('click', () => {
    trend.paused = !trend.paused;
    $('trend-pause').textContent = trend.paused ? 'Resume' : 'Pause';
    if (!trend.paused) redrawTrend();
  });
  $('trend-csv').addEventListener('click', downloadCsv);
  $('read-form').addEventListener('submit', (e) => {
    e.preventDefault();
    readTable($('read-device').value.trim(), Number($('read-count').value));
  });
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
  setInterval(pollHeader, 2000);
  loadErrors();
  loadDrives();
  listenTrend();
  readTable($('read-device').value, Number($('read-count').value));
});

// What a test or a curious engineer can ask the page from the console.
window.lx36web = {
  trend,
  latest: () => {
    const last = trend.samples[trend.samples.length - 1];
    return last ? Object.fromEntries(trend.devices.map((d, i) => [d, last.values[i]])) : {};
  },
  charted: () => (trend.chart ? trend.chart.data.datasets.map((d) => ({ label: d.label, points: d.data.length,
    last: d.data.length ? d.data[d.data.length - 1].y : null })) : []),
};
