-- The field reader of the lx36 dissector: the fields of one frame read in its coding (numbers
-- as 2N hex digits high first in ASCII, N bytes low first in binary; device fields, drive
-- blocks, name fields, time and date words), each added to the tree. The first fault stops
-- reading and is reported once, as expert info on the bytes it concerns.
--
-- lx36.lua loads it: dofile(...)(proto, fields, experts, device_of_text, device_of_code). Run
-- alone (as Wireshark runs every file of its plugin folder) it only returns that function.
return function(lx36, f, ex, device_of_text, device_of_code)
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

  -- A field the command fixes (expected, default 0): another value is flagged, reading goes on.
  function Reader:fixed(n, what, expected)
    expected = expected or 0
    local value, item = self:add(f.fixed, n, what)
    if value and value ~= expected then
      item:add_proto_expert_info(ex.unexpected, string.format("%s is 0x%X where the command has 0x%X", what, value,
                                                              expected))
    end
    return value
  end

  return {new_reader = new_reader, hex_value = hex_value, point_name = point_name, trimmed = trimmed,
          field_of = field_of}
end
