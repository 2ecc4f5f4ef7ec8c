// The trend: the samples lx36web keeps and streams, on a time axis in the browser's time zone
// (24-hour clock, the date on the first label and wherever a day begins), one stacked lane per
// signal with a scale of its own, bits as narrow step lanes. Lanes rather than one axis each:
// with many signals, side-by-side axes eat the plot's width and leave the reader matching
// colours to axes, while a lane puts each signal's name and scale beside its line.
'use strict';

const trend = {
  devices: [],
  kinds: [],
  keepMinutes: 10,
  paused: false,
  injected: false, // a history handed in by lx36web.inject: the stream no longer redraws
  samples: [], // {t, values}
  chart: null,
};

const palette = ['#1f6feb', '#cf222e', '#1a7f37', '#9a6700', '#8250df', '#bf3989', '#0a7ea4', '#57606a'];
const timeZone = Intl.DateTimeFormat().resolvedOptions().timeZone || 'local time';
const isBitKind = (kind) => kind === 'bit' || kind === 'bit of word';

const pad = (n, width = 2) => String(Math.abs(Math.trunc(n))).padStart(width, '0');
const dateText = new Intl.DateTimeFormat('en-GB', { day: 'numeric', month: 'short', year: 'numeric' });
const dayOf = (t) => { const d = new Date(t); return d.getFullYear() * 400 + d.getMonth() * 32 + d.getDate(); };

// "14:05", "14:05:09" or "14:05:09.250", as fine as the steps between labels need.
function clockText(t, step) {
  const d = new Date(t);
  let text = pad(d.getHours()) + ':' + pad(d.getMinutes());
  if (step < 60000) text += ':' + pad(d.getSeconds());
  if (step < 1000) text += '.' + pad(d.getMilliseconds(), 3);
  return text;
}

// ISO 8601 in the browser's zone with milliseconds and the offset: 2027-01-03T14:05:09.250+01:00.
function isoLocal(t) {
  const d = new Date(t);
  const offset = -d.getTimezoneOffset();
  return d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate()) + 'T' + pad(d.getHours()) +
    ':' + pad(d.getMinutes()) + ':' + pad(d.getSeconds()) + '.' + pad(d.getMilliseconds(), 3) +
    (offset < 0 ? '-' : '+') + pad(offset / 60) + ':' + pad(offset % 60);
}

// The time scale hands its callback the adapter's label; the tick's own time is in ticks.
function timeTick(label, index, ticks) {
  const value = ticks[index] ? ticks[index].value : NaN;
  if (!Number.isFinite(value)) return label;
  const step = ticks.length > 1 ? ticks[1].value - ticks[0].value : 1000;
  if (step >= 86400000) return dateText.format(value);
  const time = clockText(value, step);
  const newDay = index === 0 || dayOf(ticks[index - 1].value) !== dayOf(value);
  return newDay ? [time, dateText.format(value)] : time;
}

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
      interaction: { mode: 'index', intersect: false },
      elements: { point: { radius: 0, hitRadius: 4 }, line: { borderWidth: 2 } },
      scales: { x: xScale() },
      plugins: {
        legend: { labels: { boxWidth: 12 } },
        tooltip: {
          callbacks: {
            title: (items) => isoLocal(items[0].parsed.x).replace('T', ' ') + ' ' + timeZone,
            label: (item) => item.dataset.label + ': ' +
              (isBitKind(trend.kinds[item.datasetIndex]) ? (item.parsed.y ? 'ON' : 'OFF') : item.parsed.y),
          },
        },
        zoom: {
          zoom: { wheel: { enabled: true }, pinch: { enabled: true }, mode: 'x' },
          pan: { enabled: true, mode: 'x' },
          limits: { x: { minRange: 1000 } },
        },
      },
    },
  });
}

function xScale() {
  return {
    type: 'time',
    title: { display: true, text: 'time (' + timeZone + ')' },
    ticks: { maxRotation: 0, autoSkip: true, autoSkipPadding: 12, callback: timeTick },
  };
}

// A lane's scale: the signal's own range with a tenth to spare either side; a bit's OFF to ON.
function laneScale(device, kind, values) {
  const lane = { stack: 'lanes', offset: true, position: 'left', title: { display: true, text: device },
                 grid: { drawTicks: false } };
  if (isBitKind(kind)) {
    return Object.assign(lane, { stackWeight: 0.6, min: -0.2, max: 1.2,
      // A narrow lane would thin its ticks to the two ends: OFF and ON are always the ticks.
      afterBuildTicks: (scale) => { scale.ticks = [{ value: 0 }, { value: 1 }]; },
      ticks: { autoSkip: false, callback: (v) => (v === 1 ? 'ON' : v === 0 ? 'OFF' : '') } });
  }
  let low = Math.min(...values);
  let high = Math.max(...values);
  if (!values.length) { low = 0; high = 1; }
  const spare = high > low ? (high - low) / 10 : Math.max(Math.abs(high) / 10, 1);
  // Words are whole numbers: the lane's fractional ends carry no label.
  return Object.assign(lane, { stackWeight: 1, min: low - spare, max: high + spare,
    ticks: { maxTicksLimit: 5, callback: (v) => (Number.isInteger(v) ? v.toLocaleString('en-GB') : '') } });
}

function redrawTrend() {
  if (!trend.chart) return;
  const last = trend.samples.length ? trend.samples[trend.samples.length - 1].t : Date.now();
  const oldest = trend.injected ? -Infinity : last - trend.keepMinutes * 60000;
  const shown = trend.samples.filter((s) => s.t >= oldest);
  const scales = trend.chart.options.scales; // changed in place: the zoom keeps its hold on x
  Object.keys(scales).filter((id) => id !== 'x').forEach((id) => delete scales[id]);
  trend.chart.data.datasets = trend.devices.map((device, i) => {
    const points = shown.map((s) => ({ x: s.t, y: s.values[i] }));
    scales['lane' + i] = laneScale(device, trend.kinds[i], points.map((p) => p.y));
    return {
      label: device,
      borderColor: palette[i % palette.length],
      backgroundColor: palette[i % palette.length],
      stepped: true, // a sample holds until the next
      yAxisID: 'lane' + i,
      data: points,
    };
  });
  trend.chart.update('none');
}

function showPlan(plan) {
  trend.devices = plan.running || plan.paused ? plan.devices : [];
  trend.kinds = plan.running || plan.paused ? plan.kinds || [] : [];
  trend.keepMinutes = plan.keepMinutes;
  const list = $('trend-devices');
  list.replaceChildren();
  trend.devices.forEach((device) => {
    const chip = document.createElement('li');
    const remove = document.createElement('button');
    remove.textContent = '\u00d7';
    remove.title = 'stop watching ' + device;
    remove.setAttribute('aria-label', remove.title);
    remove.addEventListener('click', () => registerTrend(trend.devices.filter((d) => d !== device)));
    chip.append(device, remove);
    list.append(chip);
  });
  $('trend-note').textContent = plan.running
    ? 'Sampling every ' + plan.intervalMs / 1000 + ' s by ' + plan.reads + '; the last ' + plan.keepMinutes +
      ' min are kept.'
    : plan.paused ? 'Sampling paused: nobody watched for ' + plan.idleStopMs / 1000 + ' s.'
      : 'Add devices to watch them.';
}

// Registers devices; false (with the reason shown) when lx36web refused them.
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
    trend.injected = false;
    redrawTrend();
    return true;
  } catch (e) {
    failed(e, 'trend');
    return false;
  }
}

function addSample(sample) {
  if (trend.injected) return;
  const last = trend.samples[trend.samples.length - 1];
  if (last && sample.t <= last.t) return;
  trend.samples.push(sample);
  const oldest = sample.t - trend.keepMinutes * 60000;
  while (trend.samples.length && trend.samples[0].t < oldest) trend.samples.shift();
  if (!trend.paused) redrawTrend();
}

let lastTrendError = '';
function listenTrend() {
  const events = new EventSource(apiPath('/api/monitor/events') + '?token=' + encodeURIComponent(token));
  events.addEventListener('open', async () => {
    try {
      const snapshot = await api('/api/monitor');
      if (trend.injected) return;
      showPlan(snapshot);
      trend.samples = snapshot.samples;
      redrawTrend();
    } catch (e) {
      failed(e, 'trend');
    }
  });
  events.addEventListener('sample', (event) => { lastTrendError = ''; addSample(JSON.parse(event.data)); });
  events.addEventListener('plan', (event) => {
    if (trend.injected) return;
    const plan = JSON.parse(event.data);
    const same = plan.devices.join() === trend.devices.join();
    showPlan(plan);
    if (!same || !plan.running) trend.samples = [];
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

function trendCsv() {
  const rows = [['time (' + timeZone + ')'].concat(trend.devices).join(',')];
  trend.samples.forEach((s) => rows.push([isoLocal(s.t)].concat(s.values).join(',')));
  return rows.join('\n') + '\n';
}

function downloadCsv() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([trendCsv()], { type: 'text/csv' }));
  link.download = 'lx36web-trend-' + isoLocal(Date.now()).slice(0, 19).replace(/[:]/g, '-') + '.csv';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// Zoom and pan from the buttons and the keyboard, as the wheel, pinch and drag do.
function moveTrend(how) {
  const chart = trend.chart;
  if (!chart || !chart.zoom) return;
  const width = chart.chartArea ? chart.chartArea.right - chart.chartArea.left : 400;
  ({
    in: () => chart.zoom(1.5),
    out: () => chart.zoom(1 / 1.5),
    left: () => chart.pan({ x: width / 4 }),
    right: () => chart.pan({ x: -width / 4 }),
    reset: () => chart.resetZoom(),
  })[how]();
}

const trendKeys = { '+': 'in', '=': 'in', '-': 'out', ArrowLeft: 'left', ArrowRight: 'right', '0': 'reset' };

function startTrend() {
  makeChart();
  $('trend-form').addEventListener('submit', async (e) => {
    e.preventDefault();
    const field = $('trend-device');
    const device = field.value.trim().toUpperCase();
    if (!device || trend.devices.includes(device)) return;
    if (await registerTrend(trend.devices.concat([device]))) {
      field.value = '';
      field.removeAttribute('aria-invalid');
    } else {
      field.setAttribute('aria-invalid', 'true'); // the typed text stays, marked, for mending
    }
  });
  $('trend-device').addEventListener('input', (e) => e.target.removeAttribute('aria-invalid'));
  const replan = () => { if (trend.devices.length) registerTrend(trend.devices); };
  $('trend-interval').addEventListener('change', replan);
  $('trend-keep').addEventListener('change', replan);
  $('trend-pause').addEventListener('click', () => {
    trend.paused = !trend.paused;
    $('trend-pause').textContent = trend.paused ? 'Resume' : 'Pause';
    if (!trend.paused) redrawTrend();
  });
  $('trend-csv').addEventListener('click', downloadCsv);
  document.querySelectorAll('[data-trend]').forEach((b) => b.addEventListener('click', () => moveTrend(b.dataset.trend)));
  $('trend-chart').addEventListener('keydown', (e) => {
    if (!trendKeys[e.key]) return;
    e.preventDefault();
    moveTrend(trendKeys[e.key]);
  });
  listenTrend();
}

// What a test or an engineer at the console can ask of the trend, and a way to draw a history
// that was never sampled (a day, a midnight) to see how the axis reads it.
const trendConsole = {
  trend,
  latest: () => {
    const last = trend.samples[trend.samples.length - 1];
    return last ? Object.fromEntries(trend.devices.map((d, i) => [d, last.values[i]])) : {};
  },
  charted: () => (trend.chart ? trend.chart.data.datasets.map((d) => ({ label: d.label, points: d.data.length,
    last: d.data.length ? d.data[d.data.length - 1].y : null })) : []),
  axis: () => trend.chart.scales.x.ticks.map((t) => ({ value: t.value, label: t.label })),
  lanes: () => trend.chart.data.datasets.map((d) => {
    const scale = trend.chart.scales[d.yAxisID];
    const ys = d.data.map((p) => p.y);
    return { label: d.label, min: scale.min, max: scale.max, low: Math.min(...ys), high: Math.max(...ys),
             top: scale.top, bottom: scale.bottom };
  }),
  csv: () => trendCsv(),
  inject: (history) => {
    trend.injected = true;
    trend.devices = history.devices;
    trend.kinds = history.kinds;
    trend.samples = history.samples;
    if (trend.chart && trend.chart.resetZoom) trend.chart.resetZoom('none');
    redrawTrend();
  },
};
