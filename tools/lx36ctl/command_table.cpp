// The subcommands with their help texts.
#include <cstdio>

#include "command.h"

namespace lx36ctl {

const std::vector<CommandInfo>& Commands() {
  static const std::vector<CommandInfo> commands = {
      {"read", "read DEVICE COUNT", "read COUNT words from DEVICE on (DeviceRead)",
       "Reads COUNT consecutive words starting at DEVICE (D100, W1F, R0, ZR10, or a bit device\n"
       "such as M0 or X10, where one word carries 16 points). Long runs are divided into\n"
       "several requests by the driver. JSON: {\"device\", \"count\", \"values\": [words]}.\n",
       RunRead, false},
      {"write", "write DEVICE VALUE...", "write words to DEVICE on (DeviceWrite)",
       "Writes the values to consecutive words from DEVICE on. Values are decimal (0 to 65535,\n"
       "or -32768 to -1) or hexadecimal with 0x, e.g. lx36ctl write D100 1 2 0x1F.\n",
       RunWrite, false},
      {"blocks", "blocks read DEVICE:COUNT... | blocks write DEVICE=VALUE,VALUE,...  ...",
       "several device runs in one call (DeviceMemoryRead/Write)",
       "Reads COUNT words from each DEVICE on (blocks read D100:3 M0:2 W1F:1), or writes each\n"
       "DEVICE's values to consecutive words from it on (blocks write D100=1,2,3 M0=0xFF), all\n"
       "blocks in one call. Each block is shown as read shows its run. Bit devices give 16 points\n"
       "a word. The blocks hold at most 1048576 words together. JSON: {\"totalBytes\" (read),\n"
       "\"blocks\": [{\"device\", \"count\", \"values\"}]}.\n",
       RunBlocks, false},
      {"random-read", "random-read DEVICE...", "read single devices anywhere (DeviceRandomRead)",
       "Reads one value per device; a digit-specified device of 5 to 8 digits (K8M0) gives a\n"
       "32-bit value. Bits of words (D100.F) and digit-specified devices (K4M0) are accepted.\n"
       "JSON: {\"devices\", \"values\": [words as the driver returns them], \"points\"}.\n",
       RunRandomRead, false},
      {"random-write", "random-write DEVICE=VALUE...", "write single devices (DeviceRandomWrite)",
       "Writes one value per device, e.g. lx36ctl random-write D100=5 M0=1 K8M0=0x12345678.\n",
       RunRandomWrite, false},
      {"bit-on", "bit-on DEVICE...", "switch bits on (BitDeviceON)",
       "Sets each bit device (M0, Y10) or bit of a word device (D100.3).\n", RunBitOn, false},
      {"bit-off", "bit-off DEVICE...", "switch bits off (BitDeviceOFF)",
       "Resets each bit device or bit of a word device.\n", RunBitOff, false},
      {"check", "check DEVICE [POINTS]", "the driver's view of a device name (DeviceCheck)",
       "Shows what the driver makes of DEVICE with POINTS points (default 1): the device number,\n"
       "the kind as the access class (1 bit, 2 word, 3 double word for K5 to K8 digit devices)\n"
       "and the other fields of the record as the CPU-support module filled them (the reference\n"
       "module puts the radix into moduleField8). File register runs past their range are\n"
       "refused. Nothing is sent to the controller. JSON: {\"device\", \"name\", \"pointCount\",\n"
       "\"moduleField8\", \"moduleField12\", \"number\", \"kind\", \"kindHex\", \"access\"}.\n",
       RunCheck, false},
      {"monitor", "monitor DEVICE... [--repeat N] [--interval MS] [--csv]",
       "register devices and read them repeatedly (DeviceMonitorRegist/Read)",
       "Registers the devices once, then reads them N times (default 1; 0 reads until Ctrl-C),\n"
       "waiting MS milliseconds between rounds (default 1000). One row per round, stamped with\n"
       "the time it was taken (ISO 8601, local time, milliseconds: 2027-01-03T15:20:01.123);\n"
       "--csv writes the rows as CSV (time, then one column a device). Each row is written as\n"
       "soon as it is taken. JSON: one object a line and a sample, {\"round\", \"time\",\n"
       "\"devices\", \"limit\", \"values\"}, so that lx36ctl --json monitor ... | jq streams.\n",
       RunMonitor, false},
      {"monitor-limit", "monitor-limit", "the monitor registration limit (DeviceMonitorRegistMaxGet)",
       "Shows the most entries one registration of monitor may hold, as the unit works it out\n"
       "from its frame buffer (a digit-specified device of 5 to 8 digits takes two).\n"
       "Nothing is registered. JSON: {\"limit\", \"other\"}.\n",
       RunMonitorLimit, false},
      {"read-tags", "read-tags FILE|TAG...", "read typed tags through a tag group, in few frames",
       "Reads every tag once through a tag group: a TAG is DEVICE[:TYPE[N]] with the types bit,\n"
       "int16, uint16, int32, uint32, float32, float64 and text[N] (N words), [N] on another type\n"
       "an array (D100:int32 M0 D200:float32[4] D300:text[8]); a bare name is one uint16 on a word\n"
       "device, one bit on a bit device. An argument naming an existing file is a tag file: one\n"
       "tag a line, # comments. A tag that fails shows why; the others are still read.\n"
       "JSON: {\"frames\", \"tags\": [{\"tag\", \"value\" (null when failed), \"status\"}]}.\n",
       RunReadTags, false},
      {"poll", "poll FILE|TAG... --every MS [--csv|--json] [--cycles N]",
       "read a tag group every MS milliseconds, a line per cycle",
       "Reads the tags (as read-tags takes them) every MS milliseconds at a fixed rate, N times\n"
       "(default 0: until Ctrl-C), and writes a line per cycle with the read's local time in\n"
       "milliseconds (2027-01-03T15:27:48.087): as text, as CSV (a header of time and the tags, an\n"
       "array one column an element, a failed tag an empty cell) or as JSON lines\n"
       "({\"time\", \"values\": {TAG: value or null}, \"status\": {TAG: null or the error's name}}).\n",
       RunPoll, false},
      {"plan", "plan FILE|TAG...", "the frames a read of the tags sends, with the tags each serves",
       "Plans a tag group (as read-tags takes its tags) under the limits the unit reports and prints\n"
       "its frames, one line each with the tags it serves, then the frames per cycle. Nothing is\n"
       "read. JSON: {\"frames\", \"plan\": [lines]}.\n",
       RunPlan, false},
      {"run", "run [--mode 1|3] [--clear 0|1|2]", "remote RUN (RemoteRun)",
       "Puts the controller into RUN. --mode (default 1) and --clear (default 0) go into the\n"
       "remote operation record; the driver refuses other values. Needs --yes with --host.\n",
       RunRun, true},
      {"stop", "stop", "remote STOP (RemoteStop)",
       "Puts the controller into STOP. Needs --yes with --host.\n", RunStop, true},
      {"pause", "pause [--mode 1|3]", "remote PAUSE (RemotePause)",
       "Puts the controller into PAUSE. Needs --yes with --host.\n", RunPause, true},
      {"reset", "reset", "remote RESET (RemoteReset)", "Resets the controller. Needs --yes with --host.\n",
       RunReset, true},
      {"latch-clear", "latch-clear", "clear latched devices (RemoteLatchClear)",
       "Clears the latched devices. Needs --yes with --host.\n", RunLatchClear, true},
      {"clock", "clock [read] | clock set [YYYY-MM-DDTHH:MM:SS]",
       "read or set the controller clock (ClockDataRead/Write)",
       "Without arguments reads the clock. 'clock set' sets it from the host's local time, or\n"
       "from the time given (1980 to 2079; the day of the week is worked out). The controller\n"
       "keeps two BCD digits per field. JSON: {\"valid\", \"time\", \"dayName\", \"raw\"}.\n",
       RunClock, false},
      {"identify", "identify [--initial]", "controller model and CPU type (Confirmation, OpenInitial)",
       "Checks that the controller answers (SM400 reads 1) and shows its model and CPU type.\n"
       "JSON: {\"cpuType\", \"cpuTypeHex\", \"model\", \"endpoint\"}. With --initial it runs the\n"
       "unit's start-up check OpenInitial instead, which makes the same check and reports only\n"
       "that the controller answered. JSON: {\"operation\", \"endpoint\"}.\n",
       RunIdentify, false},
      {"status", "status", "operating state and scan values (StatusInformationRead)",
       "Shows the status record: the run state from SD203, the switch code from SD200 and the\n"
       "three scan values from SD520 to SD527.\n",
       RunStatus, false},
      {"errors", "errors", "error information SD0 to SD26 (ErrorInformationRead)",
       "Shows the 27 words of error information. JSON: {\"size\", \"values\"}.\n", RunErrors, false},
      {"buffer", "buffer read ADDRESS COUNT | buffer write ADDRESS VALUE...",
       "buffer memory by word address (BufferRead/Write)",
       "Reads COUNT words from, or writes the values to, buffer memory from the word ADDRESS on.\n",
       RunBuffer, false},
      {"module", "module read MODULE ADDRESS COUNT | module write MODULE ADDRESS VALUE...",
       "intelligent-module memory by byte address (SpecialUnitDataRead/Write)",
       "Reads COUNT words (2 x COUNT bytes, shown as a hex dump) from, or writes the values to,\n"
       "the memory of module number MODULE from the byte ADDRESS on. JSON: {\"module\",\n"
       "\"address\", \"count\", \"values\": [words], \"bytes\"}.\n",
       RunModule, false},
      {"raw", "raw [--hex] FRAME", "send a frame of your own and show the response (DataSendReceive)",
       "Sends FRAME as it stands (the driver adds no header and does not look at the end code)\n"
       "and shows the response as a hex dump and as text. With ASCII coding FRAME is the frame\n"
       "text as one argument; with --hex, and always with binary coding, it is hexadecimal\n"
       "bytes, as separate arguments or one string (50 00 00 FF or 500000FF). The response may\n"
       "be up to 4096 bytes. JSON: {\"sent\", \"received\", \"hex\", \"bytes\", \"text\"}.\n",
       RunRaw, false},
      {"ping", "ping [COUNT]", "check that the controller's address answers (EtherPingTest)",
       "Asks the port module to check the address and port of the controller, COUNT 1 to 32767\n"
       "(default 1). The reference port module makes a TCP connection within COUNT x 500 ms;\n"
       "over UDP it does not offer the check (PortUnsupported, exit code 7).\n"
       "JSON: {\"count\", \"endpoint\", \"elapsedMs\"}.\n",
       RunPing, false},
      {"port", "port connect | port status | port send [--hex] FRAME",
       "the port module through the unit (Connect, PortStatusRead, DataSend)",
       "'port connect' makes the port module's connection and drops it again (Connect, then\n"
       "Disconnect), reporting each. 'port status' shows the 32-bit status word the port module\n"
       "writes (PortStatusRead); the reference port module does not offer it (PortUnsupported,\n"
       "exit code 7). 'port send' sends FRAME as raw does, then receives the response in a second\n"
       "call (DataSend, then DataReceive, up to 4096 bytes) and shows it as raw does.\n"
       "JSON: connect {\"endpoint\", \"connect\", \"disconnect\"} (the result codes), status\n"
       "{\"status\", \"statusHex\"}, send {\"sent\", \"received\", \"hex\", \"bytes\", \"text\"}.\n",
       RunPort, false},
      {"get", "get DRIVE:NAME [LOCAL]", "read a whole controller file (FileRead)",
       "Reads the file NAME (with its own extension) of drive 0 to 4 into LOCAL, or shows it as a\n"
       "hex dump. LOCAL is written under a temporary name and renamed once the whole file has\n"
       "arrived, so a failed transfer leaves no half-written file. The file is locked while it is\n"
       "read. JSON: {\"drive\", \"name\", \"bytes\", \"elapsedMs\", \"local\" or \"hex\"}.\n",
       RunGet, false},
      {"put", "put LOCAL DRIVE:NAME [--create SIZE] [--safe | --in-place]", "write a whole controller file",
       "Writes LOCAL as the file NAME of the drive, stamped with the host's local time. With\n"
       "--create SIZE the file is made SIZE bytes, LOCAL's bytes first and zeros after them.\n"
       "--safe (the default) writes a temporary file LX36hhhh.TMP of the same drive and, once it\n"
       "is whole and stamped, deletes the old file and gives the new one its name: a cut transfer\n"
       "leaves the old file whole or the new one whole (at worst under the temporary name, which\n"
       "the error names). The result is a new file (attribute and header text fresh).\n"
       "--in-place writes over the present file (FileWrite: created when missing, brought to the\n"
       "new size otherwise): a cut transfer leaves it part new, part old. A failed write deletes\n"
       "a file it created. Needs --yes with --host. JSON: {\"drive\", \"name\", \"size\" (with\n"
       "--create), \"bytes\", \"elapsedMs\", \"local\"}.\n",
       RunPut, false},
      {"cp", "cp DRIVE:NAME DRIVE:NAME", "copy a file inside the controller (FileCopy)",
       "The controller copies the first file onto the second (created when missing, brought to\n"
       "the size of the first otherwise); no data passes through the host. After a failed copy\n"
       "a destination it created is deleted and a present one gets its size back. Needs --yes\n"
       "with --host. JSON: {\"from\": {\"drive\", \"name\"}, \"to\": {...}, \"elapsedMs\"}.\n",
       RunCopy, false},
      {"header", "header read DRIVE:NAME [LOCAL] | header write LOCAL DRIVE:NAME",
       "a file's 64-byte common header (CommonHeaderRead/Write)",
       "Reads the first 64 bytes of the file (a shorter file gets the controller's refusal), or\n"
       "writes LOCAL (1 to 64 bytes) over the start of an existing file and stamps it. Writing\n"
       "needs --yes with --host. JSON as get and put.\n",
       RunHeader, false},
      {"history", "history DRIVE:NAME [LOCAL]", "the fault history file, TFD (BreakdownHistoryRead)",
       "Reads the fault history file NAME (its extension becomes TFD) of drive 1 to 4 into LOCAL\n"
       "or as a hex dump; drive 0 holds none. JSON as get.\n",
       RunHistory, false},
      {"ls", "ls DRIVE", "a drive's files (FileList)",
       "Lists the files of drive 0 to 4: file number, name, size in bytes, date and time, and the\n"
       "attribute byte. The driver first counts the files, then reads their directory entries\n"
       "in pieces. JSON: {\"drive\", \"count\", \"files\": [{\"number\", \"name\", \"size\", \"date\",\n"
       "\"time\", \"attribute\", \"header\" (the 32 header bytes in hexadecimal)}]}.\n",
       RunFileList, false},
      {"rm", "rm DRIVE:NAME [--type N]", "delete a controller file (FileDelete)",
       "Deletes the file, e.g. lx36ctl rm 0:OLD.TPG. NAME is taken with its own extension; --type\n"
       "gives a file type code instead (1 program TPG, 2 parameter TPA, 3 device comment TCD,\n"
       "5 device initial value TDI), whose extension replaces the one given. Needs --yes with\n"
       "--host. JSON: {\"drive\", \"name\", \"type\"}.\n",
       RunFileDelete, false},
      {"attr", "attr DRIVE:NAME VALUE [--type N]", "set a file's attribute byte (FileInformationChange2)",
       "Sets the attribute byte of the file to VALUE (0 to 0xFF), which the controller interprets.\n"
       "--type as for rm. Needs --yes with --host. JSON: {\"drive\", \"name\", \"type\", \"attribute\"}.\n",
       RunFileAttribute, false},
      {"touch", "touch DRIVE:NAME [YYYY-MM-DDTHH:MM:SS] [--type N]",
       "set a file's date and time (FileInformationChange4)",
       "Sets the file's date and time to the time given (1980 to 2107), or to the host's local\n"
       "time. The file keeps even seconds only. --type as for rm. Needs --yes with --host.\n"
       "JSON: {\"drive\", \"name\", \"type\", \"time\"}.\n",
       RunFileTouch, false},
      {"change", "change DRIVE:NAME ATTRIBUTE SIZE [YYYY-MM-DDTHH:MM:SS] [--type N]",
       "set attribute, size, date and time at once (FileInformationChange1)",
       "Sets the attribute byte (0 to 0xFF), the size in bytes (1 or more) and the date and time\n"
       "(1980 to 2107, default the host's local time, even seconds) in one request. --type as for\n"
       "rm. Needs --yes with --host. JSON: {\"drive\", \"name\", \"type\", \"attribute\", \"size\",\n"
       "\"time\"}.\n",
       RunFileChange, false},
      {"resize", "resize DRIVE:NAME SIZE [--type N]", "change a file's size (FileInformationChange3)",
       "Makes the file SIZE bytes long (1 or more). --type as for rm. Needs --yes with --host.\n"
       "JSON: {\"drive\", \"name\", \"type\", \"size\"}.\n",
       RunFileResize, false},
      {"program",
       "program read DRIVE:NAME [LOCAL] [--steps START[:COUNT]] | program write LOCAL DRIVE:NAME "
       "[--steps START[:COUNT]] [--reserve STEPS] | program size DRIVE:NAME",
       "program files whole or by steps (ProgramRead/Write, ProgramSizeRead, ProgramRunSizeRead)",
       "Program files have the extension TPG whatever NAME says. 'program read' reads the whole\n"
       "program (the file without its trailing area) or, with --steps, COUNT steps of 4 bytes\n"
       "from step START on (all to the end without COUNT), into LOCAL or as a hex dump.\n"
       "'program write' writes LOCAL as the whole program, creating the file when missing and\n"
       "leaving room for --reserve more steps, or with --steps into the steps of an existing\n"
       "program (whole steps only). 'program size' shows the program size and the run size from\n"
       "the file's header chain. Writing needs --yes with --host. JSON: read and write\n"
       "{\"drive\", \"name\", \"startStep\", \"stepCount\", \"bytes\", \"elapsedMs\", \"local\" or "
       "\"hex\"},\n"
       "size {\"drive\", \"name\", \"programSize\", \"steps\", \"runSize\"}.\n",
       RunProgram, false},
      {"param", "param read DRIVE [LOCAL] | param write LOCAL DRIVE",
       "the parameter file PARAM.TPA (ParameterRead/Write)",
       "Reads the drive's parameter file into LOCAL (or as a hex dump), or writes LOCAL as the\n"
       "parameter file, creating it when missing. Writing needs --yes with --host. JSON: {\"drive\",\n"
       "\"name\", \"bytes\", \"elapsedMs\", \"local\" or \"hex\"}.\n",
       RunParam, false},
      {"comments", "comments read DRIVE:NAME [LOCAL] | comments write LOCAL DRIVE:NAME",
       "device comment files, TCD (DeviceCommentRead/Write)",
       "As param, for the device comment file NAME (its extension becomes TCD).\n", RunComments, false},
      {"initial", "initial read DRIVE:NAME [LOCAL] | initial write LOCAL DRIVE:NAME",
       "device initial value files, TDI (DeviceInitialRead/Write)",
       "As param, for the device initial value file NAME (its extension becomes TDI).\n", RunInitial, false},
      {"arrange", "arrange DRIVE", "arrange a drive (DriveArrange)",
       "Has the controller arrange drive 0 to 4, so that its free room is one piece again.\n"
       "Needs --yes with --host. JSON: {\"drive\"}.\n",
       RunDriveArrange, false},
      {"demo", "demo", "a short session: identify, write, read back, monitor",
       "What runs when no subcommand is given: identify the controller, write D100 to D102,\n"
       "read them back, switch M0 on and monitor them three times. JSON: {\"steps\": [...]}.\n"
       "It writes devices, so it needs --yes with --host.\n",
       RunDemo, true},
  };
  return commands;
}

// Scans the table from the top and returns the entry whose name equals the given one in full. Case
// counts and abbreviations are not accepted: "random-read" is found, "random" and "Read" are not.
// The result points into the static table, so the caller does not own it and must not free it, and
// has to test it for null before use.
const CommandInfo* FindCommand(const std::string& name) {
  // The first match ends the search, so if two entries shared a name the later one could not be
  // reached, though PrintOverview would still list both. Names therefore have to stay unique.
  for (const CommandInfo& command : Commands()) {
    // The comparison is between a std::string and a C string, so it goes by characters and not by
    // addresses; the name in an entry must not be null. The loop variable has to remain a
    // reference: with a copy, the address returned here would be that of a local that is gone once
    // the function returns.
    if (name == command.name) return &command;
  }
  // An unknown name is reported by the null result alone. Nothing is printed here, so the message
  // and the exit code are up to the caller.
  return nullptr;
}

void PrintOverview(FILE* out) {
  std::fprintf(out,
               "usage: lx36ctl [options] [SUBCOMMAND [ARGS...]]\n"
               "\n"
               "Talks to a controller through the lx36ether driver, which it loads at run time\n"
               "together with the lx36port and lx36cpu modules. Without --host it starts the\n"
               "controller simulator in its own process and talks to it over loopback (unless\n"
               "--port is given: then 127.0.0.1 at that port). Without a subcommand it runs 'demo'.\n"
               "\n"
               "options (before the subcommand):\n"
               "  --host ADDRESS      the interface module's address (default 127.0.0.1 with --port,\n"
               "                      else the embedded simulator)\n"
               "  --port N            its port (default 5000; the simulator takes a free one)\n"
               "  --udp               UDP instead of TCP\n"
               "  --ascii, --binary   frame coding (default ASCII)\n"
               "  --class vora|telk|nlk60   the counterpart (default telk)\n"
               "  --timeout MS        connect and response timeout (default 3000 and 5000)\n"
               "  --trace             print every frame on stderr (drive keywords masked)\n"
               "  --keyword-file PATH drive keywords for file subcommands, DRIVE=DIGITS a line\n"
               "                      (also LX36_KEYWORDS=DRIVE=DIGITS,...; never on the command line)\n"
               "  --keyword-file-unsafe  take a keyword file that others may read\n"
               "  --keyword-ask       ask for the keyword of each drive used, without echo\n"
               "  --json              one JSON object on stdout (monitor: one a sample)\n"
               "  --yes               confirm run, stop, pause, reset, latch-clear and file changes\n"
               "                      with --host\n"
               "  --help, --version\n"
               "\n"
               "subcommands (lx36ctl SUBCOMMAND --help for details):\n");
  size_t width = 0;
  for (const CommandInfo& command : Commands()) {
    width = std::string(command.name).size() > width ? std::string(command.name).size() : width;
  }
  for (const CommandInfo& command : Commands()) {
    std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), command.name, command.summary);
  }
  std::fprintf(out,
               "\n"
               "exit codes: 0 success, 1 unknown result code, 2 usage, 3 setup (driver, modules,\n"
               "simulator), 4 communication, 5 controller refused (end code), 6 request refused\n"
               "by the driver or CPU-support module, 7 not offered by the unit class or the port\n"
               "module, 8 needs --yes\n");
}

// Prints the page for one subcommand: its usage line, a blank line and its details. It takes a
// reference, so a caller holding the result of FindCommand must have ruled out null first.
void PrintCommandHelp(FILE* out, const CommandInfo& command) {
  // The entry's texts are passed as arguments and not as the format, so they may contain percent
  // signs, but neither may be null. For bit-on the first line reads "usage: lx36ctl [options]
  // bit-on DEVICE...". Where a usage text holds several forms parted by a bar, as for clock, only
  // the first follows the program name. The closing newline comes from the details.
  std::fprintf(out, "usage: lx36ctl [options] %s\n\n%s", command.usage, command.details);
}

}  // namespace lx36ctl
