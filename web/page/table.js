// The device table: rows of one type from a first device, read by lx36web through a tag group
// again every sampling period. A value that changed since the last refresh is marked, each row
// says when it was last read well, and a row that failed shows why, keeping its last value.
'use strict';

const table = {
  shown: null, // {device, rows, type}
  last: {}, // device -> value text of the last refresh
  timer: null,
  busy: false,
  rows: [], // as the last refresh had them
};

const isBitRow = (row) => /:bit$/.test(row.tag);

function valueText(row, type) {
  if (row.value === null) return '';
  if (isBitRow(row)) return row.value ? 'ON' : 'OFF';
  if (type === 'hex') return '0x' + row.value.toString(16).toUpperCase().padStart(4, '0');
  if (type === 'bits') return row.value.toString(2).padStart(16, '0').replace(/(\d{4})(?=\d)/g, '$1 ');
  if (type === 'float32') return Number(row.value.toPrecision(7)).toString();
  return String(row.value);
}

// The words to write for a value typed into a row, low word first; null when it does not fit.
function wordsFor(text, type) {
  const t = text.trim();
  if (type === 'float32') {
    const n = Number(t);
    if (t === '' || !Number.isFinite(n)) return null;
    const view = new DataView(new ArrayBuffer(4));
    view.setFloat32(0, n, true);
    return [view.getUint16(0, true), view.getUint16(2, true)];
  }
  const n = /^-?0x[0-9a-f]+$/i.test(t) ? parseInt(t, 16) : /^-?\d+$/.test(t) ? parseInt(t, 10) : NaN;
  if (!Number.isInteger(n)) return null;
  if (type === 'int32') {
    if (n < -2147483648 || n > 4294967295) return null;
    return [n & 0xFFFF, (n >>> 16) & 0xFFFF];
  }
  if (type === 'bits' && /^[01 ]+$/.test(t)) return [parseInt(t.replace(/ /g, ''), 2) & 0xFFFF];
  return n >= -32768 && n <= 65535 ? [n & 0xFFFF] : null;
}

function rowCells(row) {
  const tr = document.createElement('tr');
  tr.dataset.device = row.device;
  const cells = ['device', 'value', 'read-at', 'action'].map((name) => {
    const cell = document.createElement('td');
    cell.className = name;
    tr.append(cell);
    return cell;
  });
  cells[0].textContent = row.device;
  const button = document.createElement('button');
  button.className = 'small';
  button.disabled = readOnly;
  if (isBitRow(row)) {
    button.addEventListener('click', () => writeBit(row.device, button.dataset.on !== '1'));
  } else {
    const input = document.createElement('input');
    input.disabled = readOnly;
    input.setAttribute('aria-label', 'value of ' + row.device);
    ['input', 'change'].forEach((kind) => input.addEventListener(kind, () => { input.dataset.edited = '1'; }));
    input.addEventListener('keydown', (e) => { if (e.key === 'Enter') writeRow(row.device, input); });
    cells[1].append(input);
    button.textContent = 'Write';
    button.addEventListener('click', () => writeRow(row.device, input));
  }
  cells[3].append(button);
  return tr;
}

// Updates a row in place, so that a value being typed is not overwritten.
function showRow(tr, row, type) {
  const text = valueText(row, type);
  const changed = table.last[row.device] !== undefined && table.last[row.device] !== text;
  table.last[row.device] = text;
  tr.classList.toggle('changed', changed);
  tr.classList.toggle('failed', !!row.error);
  const value = tr.querySelector('.value');
  const input = value.querySelector('input');
  const button = tr.querySelector('.action button');
  button.disabled = readOnly;
  if (input) {
    input.disabled = readOnly;
    if (!input.dataset.edited && document.activeElement !== input) input.value = text;
  } else {
    value.textContent = text;
    button.textContent = row.value ? 'Turn off' : 'Turn on';
    button.dataset.on = row.value ? '1' : '0';
  }
  let error = value.querySelector('.row-error');
  if (row.error) {
    if (!error) {
      error = document.createElement('div');
      error.className = 'row-error';
      value.append(error);
    }
    error.textContent = row.error.name + ': ' + row.error.meaning;
  } else if (error) {
    error.remove();
  }
  tr.querySelector('.read-at').textContent = row.readAt ? clockText(row.readAt, 1) : 'never';
  tr.querySelector('.read-at').title = row.readAt ? isoLocal(row.readAt) : 'not read yet';
}

async function refreshTable() {
  if (!table.shown || table.busy) return;
  const { device, rows, type } = table.shown;
  table.busy = true;
  try {
    const reply = await api('/api/table?device=' + encodeURIComponent(device) + '&rows=' + rows + '&type=' + type);
    if (table.shown.device !== device || table.shown.type !== type || table.shown.rows !== rows) return;
    const body = $('device-table').tBodies[0];
    if (body.children.length !== reply.rows.length) {
      body.replaceChildren(...reply.rows.map(rowCells));
      table.last = {};
    }
    reply.rows.forEach((row, i) => showRow(body.children[i], row, type));
    table.rows = reply.rows;
    $('table-note').textContent = reply.rows.length + ' rows in ' + reply.frames +
      (reply.frames === 1 ? ' request' : ' requests') + ', read at ' + clockText(reply.readAt, 1) + ' ' + timeZone;
  } catch (e) {
    failed(e, 'read ' + device);
    showTable(null);
  } finally {
    table.busy = false;
  }
}

// Shows rows from a device (null: none), refreshed every sampling period from now on.
function showTable(shown) {
  table.shown = shown;
  table.last = {};
  $('device-table').tBodies[0].replaceChildren();
  clearInterval(table.timer);
  if (!shown) return;
  refreshTable();
  table.timer = setInterval(refreshTable, Math.max(200, Number($('trend-interval').value)));
}

async function writeRow(device, input) {
  const type = table.shown.type;
  const words = wordsFor(input.value, type);
  if (words === null) {
    input.setAttribute('aria-invalid', 'true');
    return note('error', "'" + input.value + "' does not fit " + device + ' as ' + type);
  }
  input.removeAttribute('aria-invalid');
  if (!(await confirmAction('Write ' + input.value.trim() + ' (' + type + ') to ' + device + '?'))) return;
  try {
    await api('/api/write', { device, values: words });
    note('info', 'wrote ' + input.value.trim() + ' to ' + device);
    delete input.dataset.edited;
  } catch (e) {
    failed(e, 'write ' + device);
  }
  refreshTable();
}

async function writeBit(device, on) {
  if (!(await confirmAction('Turn ' + device + (on ? ' on' : ' off') + '?'))) return;
  try {
    await api('/api/bit', { device, on });
    note('info', device + (on ? ' turned on' : ' turned off'));
  } catch (e) {
    failed(e, device);
  }
  refreshTable();
}

function readForm() {
  return { device: $('read-device').value.trim().toUpperCase(), rows: Number($('read-count').value),
           type: $('read-type').value };
}

function startTable() {
  $('read-form').addEventListener('submit', (e) => {
    e.preventDefault();
    showTable(readForm());
  });
  $('read-type').addEventListener('change', () => showTable(readForm()));
  $('trend-interval').addEventListener('change', () => { if (table.shown) showTable(table.shown); });
  showTable(readForm());
}
