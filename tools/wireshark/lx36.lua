-- lx36: the request and response frames between a host and the controller's Ethernet interface
-- module, over TCP and UDP, in ASCII or binary coding.
--
--   ASCII request (characters, numbers as upper-case hex digits, high first):
--     "5000" network (2) PC (2) module I/O (4) station (2) data length (4) timer (4)
--     command (4) subcommand (4) request data
--   ASCII response: "D000" network PC module I/O station data length (4) end code (4) data
--   binary request (bytes, numbers little-endian):
--     50 00 network PC module I/O (2) station data length (2) timer (2) command (2)
--     subcommand (2) request data
--   binary response: D0 00 network PC module I/O (2) station data length (2) end code (2) data
--
-- The data length counts everything after its own field. A response carries no command: it is
-- paired with the oldest unanswered request of its connection, whose command decides how its
-- data read.
--
-- The command, device-code and end-code tables come from lx36_tables.lua beside this file, which
-- the build writes from the project's lists.

local script_dir = (debug.getinfo(1, "S").source:match("^@(.*[/\\])")) or ""
local loaded, tables = pcall(dofile, script_dir .. "lx36_tables.lua")
if not loaded then
  error("lx36.lua needs lx36_tables.lua beside it (the build's lx36_wireshark target writes both): " ..
        tostring(tables))
end

local lx36 = Proto("lx36", "lx36 controller frames")

-- Look-ups made from the generated tables.
local command_of = {}      -- command * 0x10000 + subcommand -> command row
local command_known = {}   -- command -> true
local device_of_text = {}  -- code text -> device row
local device_of_code = {}  -- binary code -> first device row
local end_meaning = {}     -- end code -> meaning
local end_name = {}        -- end code -> name
for _, c in ipairs(tables.commands) do
  command_of[c.command * 0x10000 + c.subcommand] = c
  command_known[c.command] = true
end
for _, d in ipairs(tables.devices) do
  device_of_text[d.text] = d
  if not device_of_code[d.code] then device_of_code[d.code] = d end
end
for _, e in ipairs(tables.end_codes) do
  end_meaning[e.code] = e.meaning
  end_name[e.code] = e.name
end

local f = {
  coding = ProtoField.string("lx36.coding", "Coding"),
  response = ProtoField.bool("lx36.response", "Response"),
  subheader = ProtoField.uint16("lx36.subheader", "Subheader", base.HEX),
  network = ProtoField.uint8("lx36.network", "Network number", base.HEX),
  pc = ProtoField.uint8("lx36.pc", "PC number", base.HEX),
  io = ProtoField.uint16("lx36.io", "Destination module I/O number", base.HEX),
  station = ProtoField.uint8("lx36.station", "Destination module station number", base.HEX),
  length = ProtoField.uint16("lx36.length", "Data length", base.DEC),
  timer = ProtoField.uint16("lx36.timer", "Monitoring timer", base.DEC),
  command = ProtoField.uint16("lx36.command", "Command", base.HEX),
  subcommand = ProtoField.uint16("lx36.subcommand", "Subcommand", base.HEX),
  name = ProtoField.string("lx36.name", "Request"),
  end_code = ProtoField.uint16("lx36.end_code", "End code", base.HEX, end_meaning),
  end_name = ProtoField.string("lx36.end_name", "End code name"),
  request_in = ProtoField.framenum("lx36.request_in", "Request in frame", base.NONE, frametype.REQUEST),
  response_in = ProtoField.framenum("lx36.response_in", "Response in frame", base.NONE, frametype.RESPONSE),
  time = ProtoField.relative_time("lx36.time", "Response time"),
  device = ProtoField.string("lx36.device", "Device"),
  count = ProtoField.uint16("lx36.count", "Points", base.DEC),
  word_points = ProtoField.uint8("lx36.word_points", "Word points", base.DEC),
  dword_points = ProtoField.uint8("lx36.dword_points", "Double-word points", base.DEC),
  word = ProtoField.uint16("lx36.word", "Word", base.HEX),
  bit = ProtoField.uint8("lx36.bit", "Bit", base.DEC),
  clock = ProtoField.string("lx36.clock", "Clock"),
  address = ProtoField.uint32("lx36.address", "Address", base.HEX),
  module = ProtoField.uint16("lx36.module", "Module number", base.DEC),
  bytes = ProtoField.uint16("lx36.bytes", "Bytes", base.DEC),
  data = ProtoField.bytes("lx36.data", "Data"),
  run_mode = ProtoField.uint16("lx36.run_mode", "Mode", base.HEX),
  clear_mode = ProtoField.uint8("lx36.clear_mode", "Clear mode", base.DEC),
  fixed = ProtoField.uint32("lx36.fixed", "Fixed value", base.HEX),
  drive = ProtoField.uint16("lx36.drive", "Drive", base.DEC),
  keyword = ProtoField.string("lx36.keyword", "Drive keyword"),
  file_no = ProtoField.uint16("lx36.file_no", "File number", base.DEC),
  file_name = ProtoField.string("lx36.file_name", "File name"),
  new_name = ProtoField.string("lx36.new_name", "New name (blank: unchanged)"),
  attribute = ProtoField.uint8("lx36.attribute", "Attribute", base.HEX),
  offset = ProtoField.uint32("lx36.offset", "Offset", base.DEC),
  size = ProtoField.uint32("lx36.size", "Size", base.DEC),
  pattern = ProtoField.uint16("lx36.pattern", "Change pattern", base.HEX),
  file_time = ProtoField.string("lx36.file_time", "File date and time"),
  first_file = ProtoField.uint16("lx36.first_file", "First file number", base.DEC),
  entries = ProtoField.uint16("lx36.entries", "Entries", base.DEC),
  files = ProtoField.uint16("lx36.files", "Files on the drive", base.DEC),
  header_text = ProtoField.string("lx36.header_text", "Header text"),
  error_data = ProtoField.bytes("lx36.error_data", "Data after the end code"),
}
local field_list = {}
for _, v in pairs(f) do field_list[#field_list + 1] = v end
lx36.fields = field_list

local ex = {
  short = ProtoExpert.new("lx36.short", "Frame ends inside a field", expert.group.MALFORMED, expert.severity.ERROR),
  bad_hex = ProtoExpert.new("lx36.bad_hex", "Not a hexadecimal number", expert.group.MALFORMED,
                            expert.severity.ERROR),
  length = ProtoExpert.new("lx36.length_mismatch", "Data length does not match the frame",
                           expert.group.MALFORMED, expert.severity.ERROR),
  unknown = ProtoExpert.new("lx36.unknown_command", "Unknown command", expert.group.UNDECODED,
                            expert.severity.WARN),
  device = ProtoExpert.new("lx36.bad_device", "Unknown device code or number", expert.group.MALFORMED,
                           expert.severity.ERROR),
  not_frame = ProtoExpert.new("lx36.not_frame", "Neither an ASCII nor a binary frame", expert.group.MALFORMED,
                              expert.severity.ERROR),
  unpaired = ProtoExpert.new("lx36.unpaired", "Response without a request", expert.group.SEQUENCE,
                             expert.severity.WARN),
  end_code = ProtoExpert.new("lx36.refused", "The controller refused the request", expert.group.RESPONSE_CODE,
                             expert.severity.NOTE),
}
lx36.experts = {ex.short, ex.bad_hex, ex.length, ex.unknown, ex.device, ex.not_frame, ex.unpaired, ex.end_code}

local CODING_AUTO, CODING_ASCII, CODING_BINARY = 0, 1, 2
lx36.prefs.port = Pref.uint("Port", 5000, "TCP and UDP port of the controller's Ethernet module")
lx36.prefs.coding = Pref.enum("Coding", CODING_AUTO, "Frame coding: detected from the first bytes, or fixed", {
  {1, "Detected", CODING_AUTO}, {2, "ASCII", CODING_ASCII}, {3, "Binary", CODING_BINARY},
}, false)

-- Pairing state, made again for every capture read.
local pending      -- connection key -> requests not yet answered, oldest first
local seen         -- frame number .. "/" .. frame index -> the request record
local registered   -- controller address -> the last monitor registration (one per controller)

function lx36.init()
  pending, seen, registered = {}, {}, {}
end

-- Fields of one frame, read in its coding; the first fault stops reading and is reported once.
local Reader = {}
Reader.__index = Reader

local function new_reader(tvb, pos, ascii, tree)
  return setmetatable({tvb = tvb, pos = pos, ascii = ascii, tree = tree, bad = false}, Reader)
end

function Reader:left() return self.tvb:len() - self.pos end

function Reader:fault(expert_field, range, text)
  if self.bad then return end
  self.bad = true
  self.tree:add_tvb_expert_info(expert_field, range or self.tvb(), text)
end

function Reader:take(n, what)
  if self.bad then return nil end
  if self:left() < n then
    local rest = self:left() > 0 and self.tvb(self.pos) or self.tvb()
    self:fault(ex.short, rest, "Frame ends inside " .. what .. " (" .. n .. " wanted, " .. self:left() .. " left)")
    return nil
  end
  local range = self.tvb(self.pos, n)
  self.pos = self.pos + n
  return range
end

local function hex_value(range)
  local text = range:string()
  if not text:match("^%x+$") then return nil end
  return tonumber(text, 16)
end

-- A number of n bytes: its value and range, or nil.
function Reader:number(n, what)
  local range = self:take(self.ascii and 2 * n or n, what)
  if not range then return nil end
  if not self.ascii then return range:le_uint(), range end
  local value = hex_value(range)
  if not value then
    self:fault(ex.bad_hex, range, what .. ": not a hexadecimal number")
    return nil
  end
  return value, range
end

-- Adds a number field; returns its value and tree item, or nil.
function Reader:add(field, n, what, tree)
  local value, range = self:number(n, what)
  if not value then return nil end
  return value, (tree or self.tree):add(field, range, value)
end

-- A run of n numbers of size bytes each: the values, each added under tree with label(i, v).
function Reader:numbers(field, n, size, what, label)
  local values = {}
  for i = 0, n - 1 do
    local value, range = self:number(size, what)
    if not value then break end
    local item = self.tree:add(field, range, value)
    if label then item:set_text(label(i, value)) end
    values[#values + 1] = value
  end
  return values
end

function Reader:text(n, what)
  local range = self:take(n, what)
  if not range then return nil end
  return range:raw(), range
end

-- Bytes (as the ASCII coding writes them, two digits each) under field.
function Reader:bytes(n, what, field)
  local range = self:take(self.ascii and 2 * n or n, what)
  if not range then return nil end
  if not self.ascii then
    self.tree:add(field or f.data, range)
    return range:bytes():tohex()
  end
  local text = range:string()
  if not text:match("^%x*$") then
    self:fault(ex.bad_hex, range, what .. ": not hexadecimal digits")
    return nil
  end
  -- The bytes the digits stand for, as a data source of their own.
  local decoded = ByteArray.new(text):tvb("Decoded data")
  self.tree:add(field or f.data, decoded())
  return text:upper()
end

local function device_prefix(row) return (row.text:gsub("[ *]", "")) end

local function point_number(row, number)
  return row.radix == 16 and string.format("%X", number) or string.format("%d", number)
end

-- A device of the frame: its row, its number, and the name of point i from it (D100 + 2 = D102).
local function point_name(device, i)
  if not device then return "?" end
  return device_prefix(device.row) .. point_number(device.row, device.number + (i or 0))
end

function Reader:device(tree)
  tree = tree or self.tree
  local range = self:take(self.ascii and 8 or 4, "a device field")
  if not range then return nil end
  local row, number
  if self.ascii then
    local code, digits = range(0, 2):string(), range(2, 6):string()
    row = device_of_text[code]
    local pattern = row and (row.radix == 16 and "^%x+$" or "^%d+$")
    number = pattern and digits:match(pattern) and tonumber(digits, row.radix)
    if not number then
      self:fault(ex.device, range, "Device field " .. code .. digits .. ": unknown code or a number not in its radix")
      return nil
    end
  else
    number = range(0, 3):le_uint()
    row = device_of_code[range(3, 1):uint()]
    if not row then
      self:fault(ex.device, range, string.format("Unknown device code 0x%02X", range(3, 1):uint()))
      return nil
    end
  end
  local device = {row = row, number = number}
  tree:add(f.device, range, point_name(device))
  return device
end

-- The drive block of a file request: the keyword is shown present or absent, never its digits.
function Reader:drive(tree)
  local block = self.tvb(self.pos, math.min(self:left(), self.ascii and 12 or 6))
  local sub = (tree or self.tree):add(lx36, block, "Drive block")
  local outer = self.tree
  self.tree = sub
  local used, keyword
  if self.ascii then
    keyword = self:take(6, "the drive keyword")
    used = self:number(1, "the keyword-use flag")
  else
    used = self:number(1, "the keyword-use flag")
    keyword = self:take(3, "the drive keyword")
  end
  local drive = self:add(f.drive, 2, "the drive number")
  if keyword then sub:add(f.keyword, keyword, used == 1 and "present" or "absent") end
  self.tree = outer
  if drive then sub:set_text("Drive " .. drive .. ", keyword " .. (used == 1 and "present" or "absent")) end
  return drive
end

local function trimmed(text) return (text:gsub("[%s%z]+$", "")) end

-- A name field of 12: name (8), extension (3), attribute byte.
function Reader:name_field(field)
  local raw, range = self:text(12, "a name field")
  if not raw then return nil end
  local name, ext = trimmed(raw:sub(1, 8)), trimmed(raw:sub(9, 11))
  local shown = ext ~= "" and (name .. "." .. ext) or name
  local item = self.tree:add(field or f.file_name, range, shown)
  item:append_text(string.format(" (attribute 0x%02X)", raw:byte(12)))
  return shown
end

-- The bits of value from bit shift on, under mask (the dissector's Lua has no bit operators).
local function field_of(value, shift, mask) return math.floor(value / 2 ^ shift) % (mask + 1) end

local function file_date_time(time_word, date_word)
  return string.format("%04d-%02d-%02d %02d:%02d:%02d", 1980 + field_of(date_word, 9, 0x7F),
                       field_of(date_word, 5, 0x0F), field_of(date_word, 0, 0x1F), field_of(time_word, 11, 0x1F),
                       field_of(time_word, 5, 0x3F), field_of(time_word, 0, 0x1F) * 2)
end

function Reader:time_date()
  local start = self.pos
  local time_word = self:number(2, "the time word")
  local date_word = self:number(2, "the date word")
  if time_word and date_word then
    self.tree:add(f.file_time, self.tvb(start, self.pos - start), file_date_time(time_word, date_word))
  end
end

-- File number, name field and offset of a data request.
function Reader:file_at()
  self:add(f.file_no, 2, "the file number")
  local name = self:name_field()
  self:add(f.offset, 4, "the offset")
  return name
end

function Reader:fixed(n, what) return self:add(f.fixed, n, what) end

-- The clock lives in four words from SD210, one BCD byte a field.
local function clock_text(words)
  local function b(w, high) return string.format("%02X", field_of(w, high and 8 or 0, 0xFF)) end
  local year = tonumber(b(words[1], true), 10)
  year = year and ((year < 80 and 2000 or 1900) + year) or 0
  return string.format("%d-%s-%s %s:%s:%s, day of week %s", year, b(words[1], false), b(words[2], true),
                       b(words[2], false), b(words[3], true), b(words[3], false), b(words[4], false))
end

-- The text of word i of a run, named by point(i).
local function word_label(point)
  return function(i, v) return string.format("%s: 0x%04X (%d)", point(i), v, v) end
end

local function add_clock(r, start, device, words)
  if device and point_name(device) == "SD210" and #words == 4 then
    r.tree:add(f.clock, r.tvb(start, r.pos - start), clock_text(words))
  end
end

-- Points of a batch read or write, one after the other from the first.
local function run_label(ctx) return function(i) return point_name(ctx.device, i) end end

local function point_list(r, ctx)
  local w = r:add(f.word_points, 1, "the word point count") or 0
  local d = r:add(f.dword_points, 1, "the double-word point count") or 0
  ctx.devices = {}
  for i = 1, w + d do
    local device = r:device()
    if not device then break end
    ctx.devices[i] = point_name(device)
  end
  -- A double-word point counts two words, as the controller reads it.
  ctx.count = w + 2 * d
  ctx.device = ctx.devices[1]
  r.tree:add(f.count, r.tvb(0, 0), ctx.count):set_generated()
end

local function list_label(ctx) return function(i) return (ctx.devices and ctx.devices[i + 1]) or ("point " .. i) end end

-- Bit points: one digit each in ASCII, two a byte (even point high) in binary.
local function bits(r, n, label)
  local values = {}
  if r.ascii then
    for i = 0, n - 1 do
      local range = r:take(1, "a bit point")
      local v = range and hex_value(range)
      if not v then
        if range then r:fault(ex.bad_hex, range, "a bit point: not a hexadecimal digit") end
        break
      end
      r.tree:add(f.bit, range, v):set_text(label(i) .. ": " .. v)
      values[#values + 1] = v
    end
    return values
  end
  for i = 0, n - 1, 2 do
    local range = r:take(1, "a bit point byte")
    if not range then break end
    local byte = range:uint()
    local sub = r.tree:add(lx36, range, string.format("Byte 0x%02X", byte))
    for k = 0, math.min(1, n - 1 - i) do
      local v = field_of(byte, k == 0 and 4 or 0, 0x0F)
      sub:add(f.bit, range, v):set_text(label(i + k) .. ": " .. v .. (k == 0 and " (high 4 bits)" or " (low 4 bits)"))
      sub:append_text((k == 0 and ": " or ", ") .. label(i + k) .. "=" .. v)
      values[#values + 1] = v
    end
  end
  return values
end

local function remaining_points(r, size) return math.floor(r:left() / (r.ascii and 2 * size or size)) end

-- Per command: how its request data read (filling ctx), and how its response data read.
local layouts = {}

layouts.BatchReadBit = {
  request = function(r, ctx)
    ctx.device = r:device()
    ctx.count = r:add(f.count, 2, "the point count")
  end,
  response = function(r, ctx)
    bits(r, ctx.count or (r.ascii and r:left() or 2 * r:left()), run_label(ctx))
  end,
}
layouts.BatchReadWord = {
  request = layouts.BatchReadBit.request,
  response = function(r, ctx)
    local start = r.pos
    local n = ctx.count or remaining_points(r, 2)
    add_clock(r, start, ctx.device, r:numbers(f.word, n, 2, "a word", word_label(run_label(ctx))))
  end,
}
layouts.BatchWriteWord = {
  request = function(r, ctx)
    layouts.BatchReadBit.request(r, ctx)
    local start = r.pos
    add_clock(r, start, ctx.device,
              r:numbers(f.word, ctx.count or 0, 2, "a word", word_label(run_label(ctx))))
  end,
}
layouts.RandomRead = {
  request = point_list,
  response = function(r, ctx)
    r:numbers(f.word, remaining_points(r, 2), 2, "a word", word_label(list_label(ctx)))
  end,
}
layouts.MonitorRegist = {request = point_list}
-- The points read are those of the connection's last registration, shown with the request.
layouts.MonitorRead = {
  request = function(r, ctx)
    if not ctx.registration then return end
    ctx.devices, ctx.count = ctx.registration.devices, ctx.registration.count
    ctx.device = ctx.devices[1]
    for _, name in ipairs(ctx.devices) do r.tree:add(f.device, r.tvb(0, 0), name):set_generated() end
    r.tree:add(f.count, r.tvb(0, 0), ctx.count):set_generated()
  end,
  response = layouts.RandomRead.response,
}
layouts.RandomWriteWord = {
  request = function(r, ctx)
    local w = r:add(f.word_points, 1, "the word point count") or 0
    r:add(f.dword_points, 1, "the double-word point count")
    ctx.count = w
    r.tree:add(f.count, r.tvb(0, 0), w):set_generated()
    for i = 1, w do
      local device = r:device()
      if i == 1 then ctx.device = point_name(device) end
      local v, range = r:number(2, "a word")
      if not v then break end
      r.tree:add(f.word, range, v):set_text(string.format("%s: 0x%04X (%d)", point_name(device), v, v))
    end
  end,
}
layouts.RandomWriteBit = {
  request = function(r, ctx)
    local n = r:add(f.count, 1, "the point count") or 0
    ctx.count = n
    for i = 1, n do
      local device = r:device()
      if i == 1 then ctx.device = point_name(device) end
      local v, range = r:number(1, "a bit value")
      if not v then break end
      r.tree:add(f.bit, range, v):set_text(point_name(device) .. (v == 1 and ": set" or ": reset"))
    end
  end,
}

layouts.RemoteRun = {
  request = function(r)
    r:add(f.run_mode, 2, "the mode")
    r:add(f.clear_mode, 1, "the clear mode")
    r:fixed(1, "the reserved byte")
  end,
}
local fixed_word = {request = function(r) r:fixed(2, "the fixed word") end}
layouts.RemoteStop, layouts.RemoteLatchClear, layouts.RemoteReset = fixed_word, fixed_word, fixed_word
layouts.RemotePause = {request = function(r) r:add(f.run_mode, 2, "the mode") end}

local function word_place(r, ctx)
  r:add(f.address, 4, "the address")
  ctx.count = r:add(f.count, 2, "the point count")
end
local function address_label(i) return "word " .. i end
layouts.BufferMemoryRead = {
  request = word_place,
  response = function(r, ctx)
    r:numbers(f.word, ctx.count or remaining_points(r, 2), 2, "a word", word_label(address_label))
  end,
}
layouts.BufferMemoryWrite = {
  request = function(r, ctx)
    word_place(r, ctx)
    r:numbers(f.word, ctx.count or 0, 2, "a word", word_label(address_label))
  end,
}
local function module_place(r, ctx)
  r:add(f.address, 4, "the address")
  ctx.bytes = r:add(f.bytes, 2, "the byte count")
  r:add(f.module, 2, "the module number")
end
layouts.ModuleBufferRead = {
  request = module_place,
  response = function(r, ctx) r:bytes(ctx.bytes or remaining_points(r, 1), "the module data") end,
}
layouts.ModuleBufferWrite = {
  request = function(r, ctx)
    module_place(r, ctx)
    r:bytes(ctx.bytes or 0, "the module data")
  end,
}

local function directory_response(with_header)
  return function(r)
    r:add(f.files, 2, "the file count")
    local n = r:add(f.entries, 2, "the entry count") or 0
    for i = 1, n do
      local start = r.pos
      local entry = r.tree:add(lx36, r.tvb(start, 0), "Entry " .. i)
      local outer = r.tree
      r.tree = entry
      local number = r:add(f.file_no, 2, "the file number")
      local name = r:name_field()
      r:time_date()
      local size = r:add(f.size, 4, "the size")
      if with_header then
        local text, range = r:text(32, "the header text")
        if text then entry:add(f.header_text, range, text) end
      end
      r.tree = outer
      if r.bad then break end
      entry:set_len(r.pos - start)
      entry:set_text(string.format("Entry %d: file %d %s, %d bytes", i, number, name, size))
    end
  end
end
local function directory_request(r)
  r:drive()
  r:add(f.first_file, 2, "the first file number")
  r:add(f.entries, 2, "the entries asked for")
end
layouts.FileDirRead = {request = directory_request, response = directory_response(false)}
layouts.FileDirReadHeader = {request = directory_request, response = directory_response(true)}
layouts.FileSearch = {
  request = function(r, ctx)
    r:drive()
    ctx.name = r:name_field()
  end,
  response = function(r)
    r:add(f.file_no, 2, "the file number")
    r:add(f.size, 4, "the size")
  end,
}
local function file_lock(r, ctx)
  r:fixed(2, "the reserved word")
  r:add(f.drive, 2, "the drive number")
  r:add(f.file_no, 2, "the file number")
  ctx.name = r:name_field()
end
layouts.FileLock, layouts.FileUnlock = {request = file_lock}, {request = file_lock}
layouts.FileCreate = {
  request = function(r, ctx)
    r:drive()
    r:fixed(2, "the reserved word")
    r:fixed(2, "the reserved word")
    ctx.name = r:name_field()
    r:add(f.size, 4, "the size")
    r:fixed(2, "the reserved word")
  end,
  response = function(r) r:add(f.file_no, 2, "the file number") end,
}
layouts.FileRead = {
  request = function(r, ctx)
    r:drive()
    ctx.name = r:file_at()
    ctx.bytes = r:add(f.bytes, 2, "the byte count")
  end,
  response = function(r, ctx) r:bytes(ctx.bytes or remaining_points(r, 1), "the file data") end,
}
layouts.FileWrite = {
  request = function(r, ctx)
    layouts.FileRead.request(r, ctx)
    r:bytes(ctx.bytes or 0, "the file data")
  end,
}
local function file_named(r, ctx)
  r:drive()
  r:add(f.file_no, 2, "the file number")
  ctx.name = r:name_field()
end
local function new_name(r)
  local raw, range = r:text(12, "the new name")
  if raw then
    local name, ext = trimmed(raw:sub(1, 8)), trimmed(raw:sub(9, 11))
    r.tree:add(f.new_name, range(0, 11), ext ~= "" and (name .. "." .. ext) or name)
    r.tree:add(f.attribute, range(11, 1), raw:byte(12))
  end
end
layouts.FileModifyTime = {
  request = function(r, ctx)
    file_named(r, ctx)
    r:add(f.pattern, 2, "the change pattern")
    r:time_date()
  end,
}
layouts.FileModify = {
  request = function(r, ctx)
    file_named(r, ctx)
    r:add(f.pattern, 2, "the change pattern")
    new_name(r)
    r:add(f.size, 4, "the size")
    r:fixed(2, "the reserved word")
  end,
}
layouts.FileModifyAll = {
  request = function(r, ctx)
    file_named(r, ctx)
    r:add(f.pattern, 2, "the change pattern")
    new_name(r)
    r:time_date()
    r:add(f.size, 4, "the size")
    r:fixed(2, "the reserved word")
  end,
}
layouts.FileDelete = {request = file_named}
layouts.FileCopy = {
  request = function(r, ctx)
    local source = r.tree:add(lx36, r.tvb(r.pos, 0), "Source")
    local outer = r.tree
    r.tree = source
    r:drive()
    ctx.name = r:file_at()
    r.tree = outer
    r:add(f.bytes, 2, "the byte count")
    r:fixed(2, "the fixed word")
    r.tree = r.tree:add(lx36, r.tvb(r.pos, 0), "Destination")
    r:drive()
    r:file_at()
    r.tree = outer
  end,
}
layouts.DriveArrange = {request = function(r) r:drive() end}

-- Where a frame starts: its coding and direction, or nil when the bytes are neither.
local function frame_kind(tvb, offset)
  local coding = lx36.prefs.coding
  local left = tvb:len() - offset
  if left >= 4 and coding ~= CODING_BINARY then
    local head = tvb(offset, 4):string()
    if head == "5000" then return true, false end
    if head == "D000" then return true, true end
  end
  if left >= 2 and coding ~= CODING_ASCII and tvb(offset + 1, 1):uint() == 0 then
    local first = tvb(offset, 1):uint()
    if first == 0x50 then return false, false end
    if first == 0xD0 then return false, true end
  end
  return nil
end

-- The whole length of the frame at offset from its data-length field: a number, nil when more
-- bytes are needed to tell, or false when the field is no number.
local function frame_length(tvb, offset, ascii)
  local left = tvb:len() - offset
  if ascii then
    if left < 18 then return nil end
    local value = hex_value(tvb(offset + 14, 4))
    return value and 18 + value or false
  end
  if left < 9 then return nil end
  return 9 + tvb(offset + 7, 2):le_uint()
end

local function connection(pinfo, response)
  local a = tostring(pinfo.src) .. ":" .. pinfo.src_port
  local b = tostring(pinfo.dst) .. ":" .. pinfo.dst_port
  return response and (b .. ">" .. a) or (a .. ">" .. b)
end

local function header(r, response)
  local ascii = r.ascii
  local sub = r.tree
  if ascii then
    local range = r:take(4, "the subheader")
    sub:add(f.subheader, range, tonumber(range:string(), 16))
  else
    local range = r:take(2, "the subheader")
    sub:add(f.subheader, range, range:uint())
  end
  r:add(f.network, 1, "the network number")
  r:add(f.pc, 1, "the PC number")
  r:add(f.io, 2, "the module I/O number")
  r:add(f.station, 1, "the station number")
  local length = r:add(f.length, 2, "the data length")
  if response then
    return length, r:add(f.end_code, 2, "the end code")
  end
  r:add(f.timer, 2, "the monitoring timer")
  local command, item = r:add(f.command, 2, "the command")
  local subcommand, subitem = r:add(f.subcommand, 2, "the subcommand")
  return length, command, subcommand, item, subitem
end

local function dissect_frame(tvb, pinfo, tree, index, ascii, response, declared)
  local root = tree:add(lx36, tvb(), "lx36 " .. (response and "response" or "request"))
  root:add(f.coding, tvb(0, 0), ascii and "ASCII" or "binary"):set_generated()
  root:add(f.response, tvb(0, 0), response):set_generated()
  local r = new_reader(tvb, 0, ascii, root)
  local key = pinfo.number .. "/" .. index
  local conn = connection(pinfo, response)
  local info

  if not response then
    local length, command, subcommand, item = header(r, false)
    local entry = command and subcommand and command_of[command * 0x10000 + subcommand]
    local record = seen[key]
    if not record then
      record = {frame = pinfo.number, time = pinfo.abs_ts, entry = entry, ctx = {}}
      if not pinfo.visited then
        seen[key] = record
        if command then
          pending[conn] = pending[conn] or {}
          table.insert(pending[conn], record)
        end
      end
    end
    if entry then
      item:append_text(" (" .. entry.meaning .. ")")
      root:add(f.name, tvb(0, 0), entry.name):set_generated()
      local layout = layouts[entry.name]
      -- The first dissection keeps what the response and later requests need.
      local first = not record.dissected
      local controller = tostring(pinfo.dst) .. ":" .. pinfo.dst_port
      if first and entry.name == "MonitorRead" then record.registration = registered[controller] end
      local ctx = {registration = record.registration}
      if layout and layout.request then layout.request(r, ctx) end
      if first then
        record.ctx, record.dissected = ctx, true
        if entry.name == "MonitorRegist" then registered[controller] = ctx end
      end
      info = entry.name
      if ctx.device then info = info .. " " .. (type(ctx.device) == "table" and point_name(ctx.device) or ctx.device) end
      if ctx.count then info = info .. " n=" .. ctx.count end
      if ctx.name then info = info .. " " .. ctx.name end
    elseif command and subcommand then
      local text = string.format("Command %04X/%04X", command, subcommand)
      r:fault(ex.unknown, tvb(0), command_known[command] and text .. ": a subcommand the driver does not send"
              or text .. ": a command the driver does not send")
      info = string.format("%04X/%04X", command, subcommand)
    end
    if record.response_frame then root:add(f.response_in, tvb(0, 0), record.response_frame):set_generated() end
    info = "Request " .. (info or "")
  else
    local length, end_code = header(r, true)
    local record = seen[key]
    if not record and not pinfo.visited then
      local queue = pending[conn]
      record = queue and table.remove(queue, 1)
      if record then
        record.response_frame = pinfo.number
        record.response_time = pinfo.abs_ts - record.time
      end
      seen[key] = record or false
    end
    info = "Response"
    if record then
      root:add(f.request_in, tvb(0, 0), record.frame):set_generated()
      local seconds = math.floor(record.response_time)
      local time = NSTime.new(seconds, math.floor((record.response_time - seconds) * 1e9 + 0.5))
      root:add(f.time, tvb(0, 0), time):set_generated()
      if record.entry then
        root:add(f.name, tvb(0, 0), record.entry.name):set_generated()
        info = info .. " " .. record.entry.name
      end
    elseif end_code then
      root:add_tvb_expert_info(ex.unpaired, tvb(0, 0), "No request of this connection waits for this response")
    end
    if end_code and end_code ~= 0 then
      root:add(f.end_name, tvb(0, 0), end_name[end_code] or "unknown end code"):set_generated()
      root:add_tvb_expert_info(ex.end_code, tvb(0, 0), string.format("End code %04X: %s", end_code,
                               end_meaning[end_code] or "not a code of the simulated controller"))
      info = info .. string.format(" end %04X", end_code)
      if r:left() > 0 then r.tree:add(f.error_data, tvb(r.pos)) ; r.pos = tvb:len() end
    elseif end_code then
      local layout = record and record.entry and layouts[record.entry.name]
      if layout and layout.response then layout.response(r, record.ctx) end
      info = info .. " end 0000"
    end
  end

  if not r.bad and r:left() > 0 then
    r:fault(ex.length, tvb(r.pos), r:left() .. " bytes after the fields of the command")
  end
  if declared and declared ~= tvb:len() then
    r.bad = false
    r:fault(ex.length, tvb(), string.format("The data length makes the frame %d bytes; it is %d", declared,
                                             tvb:len()))
  end
  pinfo.cols.info:append((index > 0 and " | " or "") .. info)
end

local udp_port = Field.new("udp.srcport")

function lx36.dissector(tvb, pinfo, tree)
  pinfo.cols.protocol = "LX36"
  pinfo.cols.info:clear()
  local udp = udp_port() ~= nil
  local offset, index = 0, 0
  while offset < tvb:len() do
    local ascii, response = frame_kind(tvb, offset)
    if ascii == nil then
      local item = tree:add(lx36, tvb(offset), "lx36: not a frame")
      item:add_tvb_expert_info(ex.not_frame, tvb(offset), "Neither an ASCII nor a binary frame starts here")
      pinfo.cols.info:append((index > 0 and " | " or "") .. "not a frame")
      return
    end
    local declared = frame_length(tvb, offset, ascii)
    local left = tvb:len() - offset
    if not udp and (declared == nil or (declared and declared > left)) then
      pinfo.desegment_offset = offset
      pinfo.desegment_len = declared and (declared - left) or DESEGMENT_ONE_MORE_SEGMENT
      return
    end
    -- A length that is no number, runs past the datagram or leaves bytes that start no frame:
    -- the rest is this one frame, and its length is reported.
    local length = declared or left
    if length > left or (length < left and frame_kind(tvb, offset + length) == nil) then length = left end
    dissect_frame(tvb(offset, length):tvb(), pinfo, tree, index, ascii, response, declared)
    offset = offset + length
    index = index + 1
  end
end

local registered_port
local function register_port()
  local tcp, udp = DissectorTable.get("tcp.port"), DissectorTable.get("udp.port")
  if registered_port then
    tcp:remove(registered_port, lx36)
    udp:remove(registered_port, lx36)
  end
  registered_port = lx36.prefs.port
  if registered_port ~= 0 then
    tcp:add(registered_port, lx36)
    udp:add(registered_port, lx36)
  end
end

function lx36.prefs_changed() register_port() end

DissectorTable.get("tcp.port"):add_for_decode_as(lx36)
DissectorTable.get("udp.port"):add_for_decode_as(lx36)
register_port()
