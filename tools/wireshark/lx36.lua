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
-- the build writes from the project's lists; the field reader is lx36_fields.lua, the data of
-- each command lx36_commands.lua.

local script_dir = (debug.getinfo(1, "S").source:match("^@(.*[/\\])")) or ""

-- A file that must lie beside this one: what running it returns.
local function companion(name)
  local loaded, value = pcall(dofile, script_dir .. name)
  if not loaded then
    error("lx36.lua needs " .. name .. " beside it (the build's lx36_wireshark target puts the four files " ..
          "together): " .. tostring(value))
  end
  return value
end

local tables = companion("lx36_tables.lua")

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
  unexpected = ProtoExpert.new("lx36.unexpected_value", "A fixed field holds another value", expert.group.PROTOCOL,
                                expert.severity.WARN),
  end_code = ProtoExpert.new("lx36.refused", "The controller refused the request", expert.group.RESPONSE_CODE,
                             expert.severity.NOTE),
}
lx36.experts = {ex.short, ex.bad_hex, ex.length, ex.unknown, ex.device, ex.not_frame, ex.unpaired, ex.unexpected,
                ex.end_code}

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

local reader = companion("lx36_fields.lua")(lx36, f, ex, device_of_text, device_of_code)
local layouts = companion("lx36_commands.lua")(lx36, f, ex, reader)
local new_reader, hex_value, point_name = reader.new_reader, reader.hex_value, reader.point_name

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

-- The header of a request or response, up to the command and subcommand or the end code; the
-- subheader was seen already (frame_kind).
local function header(r, response)
  if r.ascii then
    local range = r:take(4, "the subheader")
    r.tree:add(f.subheader, range, tonumber(range:string(), 16))
  else
    local range = r:take(2, "the subheader")
    r.tree:add(f.subheader, range, range:uint())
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
  local subcommand = r:add(f.subcommand, 2, "the subcommand")
  return length, command, subcommand, item
end

-- A request: its header, its command's fields, and its place in the connection's queue. Returns
-- the Info text.
local function dissect_request(r, root, pinfo, key, conn)
  local tvb = r.tvb
  local _, command, subcommand, item = header(r, false)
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
  local info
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
  return "Request " .. (info or "")
end

-- A response: its header and end code, the request it answers (the oldest waiting on its
-- connection), and the data as that request's command lays them out. Returns the Info text.
local function dissect_response(r, root, pinfo, key, conn)
  local tvb = r.tvb
  local _, end_code = header(r, true)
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
  local info = "Response"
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
    if r:left() > 0 then
      r.tree:add(f.error_data, tvb(r.pos))
      r.pos = tvb:len()
    end
  elseif end_code then
    local layout = record and record.entry and layouts[record.entry.name]
    if layout and layout.response then layout.response(r, record.ctx) end
    info = info .. " end 0000"
  end
  return info
end

-- One whole frame (index: its place in the segment or datagram; declared: the length its
-- data-length field gives, or nil).
local function dissect_frame(tvb, pinfo, tree, index, ascii, response, declared)
  local root = tree:add(lx36, tvb(), "lx36 " .. (response and "response" or "request"))
  root:add(f.coding, tvb(0, 0), ascii and "ASCII" or "binary"):set_generated()
  root:add(f.response, tvb(0, 0), response):set_generated()
  local r = new_reader(tvb, 0, ascii, root)
  local key = pinfo.number .. "/" .. index
  local conn = connection(pinfo, response)
  local info = (response and dissect_response or dissect_request)(r, root, pinfo, key, conn)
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
