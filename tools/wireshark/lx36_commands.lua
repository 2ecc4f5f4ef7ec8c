-- The request and response data of every command the driver sends, for the lx36 dissector:
-- per command name of the generated table, how its request reads (filling ctx, which the
-- pairing keeps for the response) and how its response reads.
--
-- lx36.lua loads it: dofile(...)(proto, fields, experts, reader) returns the layouts. Run alone
-- (as Wireshark runs every file of its plugin folder) it only returns that function.
return function(lx36, f, ex, reader)
  local hex_value, point_name, trimmed, field_of = reader.hex_value, reader.point_name, reader.trimmed,
                                                   reader.field_of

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
  local fixed_word = {request = function(r) r:fixed(2, "the fixed word", 1) end}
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
  -- The file, the change pattern and the new name with its attribute of 1204/0001 and 0002.
  local function renamed(r, ctx)
    file_named(r, ctx)
    r:add(f.pattern, 2, "the change pattern")
    new_name(r)
  end
  layouts.FileModify = {
    request = function(r, ctx)
      renamed(r, ctx)
      r:add(f.size, 4, "the size")
      r:fixed(2, "the reserved word")
    end,
  }
  layouts.FileModifyAll = {
    request = function(r, ctx)
      renamed(r, ctx)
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
      r:fixed(2, "the fixed word", 1)
      r.tree = r.tree:add(lx36, r.tvb(r.pos, 0), "Destination")
      r:drive()
      r:file_at()
      r.tree = outer
    end,
  }
  layouts.DriveArrange = {request = function(r) r:drive() end}

  return layouts
end
