/* lx36client: a connection to a controller in a few calls, over the lx36ether driver.
 *
 *   Lx36Client* c = NULL;
 *   uint16_t v[3];
 *   uint32_t rc = Lx36Open("tcp://127.0.0.1:5000?coding=binary", &c);
 *   if (rc == 0) rc = Lx36ReadWords(c, "D100", 3, v);
 *   if (rc != 0) puts(Lx36ErrorText(rc));
 *   Lx36Close(c);
 *
 * The client loads the driver (liblx36ether.so / lx36ether.dll) and the reference modules
 * lx36port and lx36cpu by name at run time, looking in Lx36Options.moduleDir, then in the folder
 * named by LX36_MODULE_DIR, the client library's own folder, the program's folder and last the
 * system's search. It fills the module records and the open record, creates the unit with the
 * factory of the coding and class asked for, and opens it.
 *
 * Conventions:
 * - Every call returns a uint32_t result: 0 success, otherwise the driver's code (0x0180xxxx),
 *   a controller end code (0x0106xxxx, see lx36ether.h), the port module's (0x0191xxxx), the
 *   CPU-support module's (0x0190xxxx) or the client's own (0x0192xxxx, listed below).
 *   Lx36ErrorText explains every one of them.
 * - Counts are counts of 16-bit words unless a call says otherwise; the caller's buffers must
 *   hold count elements and are written only by the call that is given them.
 * - Two-word values (32-bit integers, floats) keep the low 16 bits in the lower device number,
 *   as the controller's own double-word instructions do. Text keeps two characters a word,
 *   the first in the low byte.
 *
 * Reconnecting. A transport failure (the port module could not connect, send or receive a whole
 * response: the port codes from PortNotOpen to PortSocketError other than PortArgumentInvalid)
 * closes the unit and the call returns that code; a request is never sent twice. The next call
 * opens the unit again first, trying up to 1 + retries times and waiting backoffMs, then twice
 * that, and so on up to backoffMaxMs, between attempts; when every attempt fails it returns the
 * last attempt's code and the call after it starts over. A monitor registration is made again
 * after a reconnect before the next monitor read.
 *
 * Threads. One handle may be used from several threads: its calls are serialised inside, one
 * request at a time. Lx36Cancel is the exception: it may be called from any thread while another
 * call of the same handle waits, and never waits for it itself. Lx36Close must not race with
 * other calls on the same handle.
 *
 * Usable from C and C++; lx36client.hpp wraps it for C++17. */
#ifndef LX36CLIENT_LX36CLIENT_H
#define LX36CLIENT_LX36CLIENT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define LX36CLIENT_CALL __cdecl
#ifdef LX36_BUILDING_CLIENT
#define LX36CLIENT_EXPORT __declspec(dllexport)
#else
#define LX36CLIENT_EXPORT __declspec(dllimport)
#endif
#else
#define LX36CLIENT_CALL
#ifdef LX36_BUILDING_CLIENT
#define LX36CLIENT_EXPORT __attribute__((visibility("default")))
#else
#define LX36CLIENT_EXPORT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The client's own result codes: name, value, meaning. */
#define LX36CLIENT_RESULT_CODE_LIST(X)                                                               \
  X(ClientArgumentInvalid, 0x01920001, "a null handle or pointer, or a count or value out of range") \
  X(ClientUrlInvalid, 0x01920002, "the connection string or one of its options is not valid")        \
  X(ClientModuleMissing, 0x01920003, "the driver or a reference module could not be loaded")         \
  X(ClientEntryMissing, 0x01920004, "a loaded module lacks an entry point the client needs")         \
  X(ClientNoMemory, 0x01920005, "memory for the connection or a working buffer ran out")             \
  X(ClientUnitFailed, 0x01920006, "the driver or the port module could not create its object")       \
  X(ClientTextTooLong, 0x01920007, "the text does not fit in the words given for it")                \
  X(ClientRoomTooSmall, 0x01920008, "the caller's buffer has room for fewer values than arrived")    \
  X(ClientCanceled, 0x01920009, "Lx36Cancel ended the call while it waited to reconnect")            \
  X(ClientTagInvalid, 0x0192000A,                                                                    \
    "a tag or a line of a tag file is not valid; the group's message says why")                      \
  X(ClientTagFailed, 0x0192000B, "a tag of the group was not read or written; its status says why")  \
  X(ClientTagNotRead, 0x0192000C, "the tag has no value: no read of its group has filled it yet")    \
  X(ClientFileChanged, 0x0192000D, "the file's length changed while it was read: read it again")     \
  X(ClientNoTemporaryName, 0x0192000E, "every temporary name tried for a safe write is taken")       \
  X(ClientRenameNotDone, 0x0192000F,                                                                 \
    "the controller accepted the safe write's rename, but the target does not hold the new file")

enum Lx36ClientResultCode {
#define LX36CLIENT_RESULT_ENUM(name, value, meaning) name = (value),
  LX36CLIENT_RESULT_CODE_LIST(LX36CLIENT_RESULT_ENUM)
#undef LX36CLIENT_RESULT_ENUM
      ClientSuccess = 0
};

typedef struct Lx36Client Lx36Client;

#define LX36_TRANSPORT_TCP 0
#define LX36_TRANSPORT_UDP 1
#define LX36_CODING_ASCII 0
#define LX36_CODING_BINARY 1
#define LX36_CLASS_TELK 0  /* device access and every controller service */
#define LX36_CLASS_VORA 1  /* device access only */
#define LX36_CLASS_NLK60 2 /* network module: word devices, buffer memory */

/* Called for every frame the port module sends or receives (direction 0 sent, 1 received,
 * 2 discarded), on the thread of the call that exchanges it. */
typedef void(LX36CLIENT_CALL* Lx36TraceFn)(void* context, int32_t direction, const uint8_t* data,
                                           int32_t length);

typedef struct Lx36Options {
  const char* host;           /* address text; null: "127.0.0.1" */
  uint16_t port;              /* 0: 5000 */
  int32_t transport;          /* LX36_TRANSPORT_TCP or _UDP */
  int32_t coding;             /* LX36_CODING_ASCII or _BINARY */
  int32_t unitClass;          /* LX36_CLASS_TELK, _VORA or _NLK60 */
  uint8_t networkNo;          /* request header: 0, the network of the interface module */
  uint8_t pcNo;               /* 0xFF: the controller the interface module sits in */
  uint16_t monitorTimer;      /* controller's wait for an answer, units of 250 ms; 16 */
  uint32_t connectTimeoutMs;  /* 0: the port module's 3000 */
  uint32_t responseTimeoutMs; /* 0: the port module's 5000 */
  int32_t retries;            /* extra attempts to open again after a transport failure; 3 */
  uint32_t backoffMs;         /* wait before the first extra attempt, doubled each time; 200 */
  uint32_t backoffMaxMs;      /* the longest wait; 5000 */
  int32_t trace;              /* 1: the port module prints every frame on stderr */
  const char* moduleDir;      /* a folder searched first for the driver and modules; may be null */
  Lx36TraceFn traceFn;        /* may be null; frames that carry drive keywords come masked */
  void* traceContext;         /* handed to traceFn */
  int32_t noCoreDump;         /* 1: no core dumps (below); 0 */
} Lx36Options;

/* noCoreDump: drive keywords set on the unit (KeywordSetting) live in the process's memory. With
 * noCoreDump 1 the open marks the process not dumpable (Linux: prctl(PR_SET_DUMPABLE, 0)): a
 * crash leaves no core file and other processes of the user cannot attach a debugger or read
 * its memory. The mark stays after the close (freed memory may still hold a keyword); other
 * systems ignore the option. */

/* The defaults above. */
LX36CLIENT_EXPORT void LX36CLIENT_CALL Lx36OptionsInit(Lx36Options* options);

/* Reads a connection string into options (after Lx36OptionsInit, or over earlier settings):
 *   tcp://HOST[:PORT][?KEY=VALUE&...]   or udp://...   (the scheme may be left out: tcp)
 * keys: coding=ascii|binary  class=telk|vora|nlk60  network=N  pc=N  timer=N  timeout=MS (both
 * timeouts)  connect_timeout=MS  response_timeout=MS  retries=N  backoff=MS  backoff_max=MS
 * trace=0|1  no_core_dump=0|1. Numbers are decimal or 0x hexadecimal. options->host then points into
 * hostBuffer, which must outlive the options. ClientUrlInvalid for anything else, with the
 * options partly written. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36OptionsParse(Lx36Options* options, const char* url,
                                                            char* hostBuffer, size_t hostBufferSize);

/* Opens a connection: loads, creates the unit and opens it (trying 1 + retries times). On
 * success *client holds the handle; on failure *client is null, nothing stays loaded and
 * Lx36OpenMessage tells what failed. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36Open(const char* url, Lx36Client** client);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36OpenWith(const Lx36Options* options, Lx36Client** client);

/* The reason the last failed open on this thread failed, as one sentence ("" before any). */
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36OpenMessage(void);

/* Closes the unit, deletes it, destroys the port handle and unloads. Null: nothing. */
LX36CLIENT_EXPORT void LX36CLIENT_CALL Lx36Close(Lx36Client* client);

/* Ends the call in progress on client, which returns PortCanceled (or ClientCanceled while it
 * waits to reconnect). With no call in progress it does nothing. Returns 0. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36Cancel(Lx36Client* client);

/* 1 while the unit is open, 0 after a transport failure until the next call reopens it. */
LX36CLIENT_EXPORT int32_t LX36CLIENT_CALL Lx36IsConnected(Lx36Client* client);

/* Explaining results. Name ("ErrSizeInvalid", "PortConnectRefused", a controller end code's
 * name where the simulated controller's table knows it, else "EndCode", "Success", "unknown"),
 * meaning and source ("success", "driver", "controller", "port module", "CPU-support module",
 * "client", "unknown") are static texts. Lx36ErrorText gives the sentence
 * "ErrSizeInvalid (0x01802005, driver): a count, ..." ("EndCode 0xC10A EndStateRefused
 * (0x0106C10A, controller): ..." for an end code, the name left out when unknown) in a buffer of the calling
 * thread, valid until its next call there. */
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorName(uint32_t code);
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorMeaning(uint32_t code);
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorSource(uint32_t code);
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorText(uint32_t code);

/* Words from (to) count consecutive devices starting at device ("D100", "W1F", "M0": a bit
 * device gives 16 points a word, the first in bit 0). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadWords(Lx36Client* client, const char* device,
                                                         int32_t count, uint16_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteWords(Lx36Client* client, const char* device,
                                                          int32_t count, const uint16_t* values);

/* count points of a bit device from device on, one byte (0 or 1) a point. Reading takes whole
 * words; writing sets each point by name in random write requests. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadBits(Lx36Client* client, const char* device, int32_t count,
                                                        uint8_t* bits);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteBits(Lx36Client* client, const char* device,
                                                         int32_t count, const uint8_t* bits);
/* One bit on (on != 0) or off: a bit device or a bit of a word ("D100.3"). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36SetBit(Lx36Client* client, const char* device, int32_t on);

/* Devices named one by one, one 16-bit value each (a bit device's value is 0 or 1); a device of
 * 5 to 8 digits ("K8M0") takes two values, low word first, so values must hold one value for
 * each device and one more for each such device. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadRandom(Lx36Client* client, const char* const* devices,
                                                          int32_t count, uint16_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteRandom(Lx36Client* client, const char* const* devices,
                                                           int32_t count, const uint16_t* values);

/* Typed values over consecutive words: count values, one word each for 16 bits, two for 32 bits
 * (low word first). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadInt16(Lx36Client* client, const char* device,
                                                         int32_t count, int16_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteInt16(Lx36Client* client, const char* device,
                                                          int32_t count, const int16_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadInt32(Lx36Client* client, const char* device,
                                                         int32_t count, int32_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteInt32(Lx36Client* client, const char* device,
                                                          int32_t count, const int32_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadUInt32(Lx36Client* client, const char* device,
                                                          int32_t count, uint32_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteUInt32(Lx36Client* client, const char* device,
                                                           int32_t count, const uint32_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadFloat(Lx36Client* client, const char* device,
                                                         int32_t count, float* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteFloat(Lx36Client* client, const char* device,
                                                          int32_t count, const float* values);

/* Text in words words (2 characters a word, first in the low byte). Reading stores at most
 * 2 * words characters and a terminator into text (size bytes; ClientRoomTooSmall when
 * size < 2 * words + 1), ending at the first 0 character. Writing pads with 0 characters;
 * ClientTextTooLong when text has more than 2 * words characters. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadText(Lx36Client* client, const char* device, int32_t words,
                                                        char* text, size_t size);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteText(Lx36Client* client, const char* device,
                                                         int32_t words, const char* text);

/* Monitor: register count devices once (kept by the client, registered again after a
 * reconnect), then read all their values with one short request. *count receives the values
 * stored (room at most); ClientRoomTooSmall, with nothing stored, when more arrived. A device
 * of 5 to 8 digits ("K8M0") gives two values, low word first. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36MonitorRegister(Lx36Client* client, const char* const* devices,
                                                               int32_t count);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36MonitorRead(Lx36Client* client, uint16_t* values, int32_t room,
                                                           int32_t* count);
/* The registration limit in entries the controller answered the last Lx36MonitorRegister with
 * (0 before any). Sends nothing. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36MonitorLimit(Lx36Client* client, int32_t* limit);

/* Controller clock, in plain numbers (the controller keeps them in BCD): year 1980 to 2079,
 * dayOfWeek 0 Sunday to 6. Writing computes the day of the week from the date. */
typedef struct Lx36Clock {
  int32_t year, month, day, hour, minute, second, dayOfWeek;
} Lx36Clock;
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ClockRead(Lx36Client* client, Lx36Clock* clock);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ClockWrite(Lx36Client* client, const Lx36Clock* clock);
/* The clock as the driver reads it: the ClockRecord of lx36ether.h, each field two BCD digits,
 * whatever they hold (a clock never set may hold no date: Lx36ClockRead then fails). */
struct ClockRecord;
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ClockRecordRead(Lx36Client* client,
                                                               struct ClockRecord* record);

/* Remote operations. mode 1 (refused while the controller is locked by another) or 3 (forced);
 * clearMode 0 keeps the devices, 1 clears all but latches, 2 clears all. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteRun(Lx36Client* client, int32_t mode, int32_t clearMode);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteStop(Lx36Client* client);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemotePause(Lx36Client* client, int32_t mode);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteReset(Lx36Client* client);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteLatchClear(Lx36Client* client);

/* Identification: the CPU type code and the model text (zero-terminated, at most 16
 * characters, into model of modelSize bytes, cut to fit). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36Identify(Lx36Client* client, uint32_t* cpuType, char* model,
                                                        size_t modelSize);

/* Status: run state (0 RUN, 1 STOP, 2 PAUSE, 0xFFFF not mapped), switch code and the three
 * scan values, as the driver's status record holds them. */
typedef struct Lx36Status {
  uint16_t state, switchCode, scanValue520, scanValue524, scanValue526;
} Lx36Status;
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36StatusRead(Lx36Client* client, Lx36Status* status);

/* The controller's error information block: up to room words into words, *count words stored. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ErrorInformationRead(Lx36Client* client, uint16_t* words,
                                                                    int32_t room, int32_t* count);

/* Buffer memory of the interface module, by word address. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36BufferRead(Lx36Client* client, int32_t address, int32_t count,
                                                          uint16_t* values);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36BufferWrite(Lx36Client* client, int32_t address, int32_t count,
                                                           const uint16_t* values);
/* An intelligent module's buffer: words words (2 * words bytes of data, as they lie in memory)
 * from the byte address on. A module number outside 0 to 65535 is refused before anything is
 * sent (ClientArgumentInvalid). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ModuleRead(Lx36Client* client, int32_t module, int32_t address,
                                                          int32_t words, void* data);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ModuleWrite(Lx36Client* client, int32_t module,
                                                           int32_t address, int32_t words, const void* data);

/* Files on the controller's drives (0 to 4), named with their extension ("DATA.BIN").
 * Lx36FileRead stores the file's length at *size and, when it fits in room bytes, its bytes at
 * data; a longer file gives ClientRoomTooSmall with nothing read, so the caller can offer
 * *size bytes and call again (data may be null to ask only for the length). The read is bounded
 * by the length it found: never more than that many bytes reach data, however the file changes
 * meanwhile, and a file whose length changed while it was read gives ClientFileChanged with the
 * new length at *size (data then holds bytes of either version: read it again). Lx36FileReadTyped
 * is the same for a file type code of the driver (1 program, 2 parameter, 3 device comment,
 * 5 device initial value, 9 fault history: the type's extension replaces name's; 10 the name as
 * given). Lx36FileWrite writes size bytes (1 or more), creating the file or replacing its
 * contents in place (see Lx36FileWriteSafe). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileRead(Lx36Client* client, int32_t drive, const char* name,
                                                        void* data, int32_t room, int32_t* size);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileReadTyped(Lx36Client* client, int32_t drive,
                                                             const char* name, int32_t type, void* data,
                                                             int32_t room, int32_t* size);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileWrite(Lx36Client* client, int32_t drive, const char* name,
                                                         const void* data, int32_t size);
/* Lx36FileWriteSafe writes size bytes (1 or more) so that a transfer cut at any point leaves the
 * old file whole or the new one whole: the bytes go to a temporary file of the same drive
 * ("LX36hhhh.TMP", a name a search shows absent, created by the write), and only once they are
 * whole and stamped is the temporary one given the target's name (the old file is deleted just
 * before only when the controller refuses to rename over an existing name). The result is a new
 * file (its attribute byte and header text are not the old one's). A failure before that deletes
 * the temporary file; a failure while the name changes leaves the new contents whole under the
 * temporary name. A rename the controller accepted is checked (the target has the size written,
 * the temporary name is gone): ClientRenameNotDone otherwise. temporary (13 bytes, or null)
 * receives that name whenever a failure leaves the temporary file on the drive, an empty text
 * otherwise. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileWriteSafe(Lx36Client* client, int32_t drive,
                                                             const char* name, const void* data, int32_t size,
                                                             char* temporary);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileDelete(Lx36Client* client, int32_t drive,
                                                          const char* name);

/* A drive's directory, as the driver's FileList gives it: entries null asks only for the number
 * of files on the drive, into *count; otherwise up to room records (FileEntryLong of
 * lx36ether.h, 54 bytes each, with the header text) are stored at entries and *count receives
 * how many were stored (fewer than room when the drive holds fewer). */
struct FileEntryLong;
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileList(Lx36Client* client, int32_t drive,
                                                        struct FileEntryLong* entries, int32_t room,
                                                        int32_t* count);

/* Drive keywords: Lx36KeywordSet keeps keyword (1 to 6 decimal digits) on the unit for drive,
 * sent with every later file request to it; Lx36KeywordClear forgets it. Nothing is sent by
 * either. The keyword lives in the process's memory (see noCoreDump). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36KeywordSet(Lx36Client* client, int32_t drive,
                                                          const char* keyword);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36KeywordClear(Lx36Client* client, int32_t drive);

/* Progress of a long call (a file or program transfer, a directory listing, a large device run),
 * as the driver counts it: Lx36ProgressStart sets it back to 0 before the call;
 * Lx36ProgressRead stores the percent done so far at *percent (it may pass 100 when an operation
 * counts past its first plan). Lx36ProgressRead takes no lock and sends nothing: call it between
 * calls or from the trace callback of the call in progress (on that call's thread), never from
 * another thread while a call runs. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ProgressStart(Lx36Client* client);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ProgressRead(Lx36Client* client, int32_t* percent);

/* Tag groups: read any list of typed tags in few frames, again and again, and write some of them.
 *
 *   Lx36Group* g = NULL;
 *   int32_t speed = 0, level = 0;
 *   double v[4];
 *   Lx36GroupCreate(c, 0, &g);
 *   Lx36GroupAdd(g, "D100:int32", &speed);
 *   Lx36GroupAdd(g, "D200:float32[4]", &level);
 *   if (Lx36GroupRead(g) == 0) Lx36GroupGetNumbers(g, level, v, 4, NULL);
 *   Lx36GroupDestroy(g);
 *
 * A tag is a device name, ':' and a type: bit, int16, uint16, int32, uint32, float32, float64,
 * or text[N] (N words); a count in brackets makes an array ("D200:float32[4]", "M0:bit[16]").
 * A bare name is one uint16 on a word device and one bit on a bit device; "D100.3" is one bit
 * of a word. Word types on a bit device take 16 points a word. Values keep the word order of
 * the typed calls above. Lx36GroupAdd refuses a bad tag (unknown type, a count that is not 1 to
 * 1048576, a device the CPU-support module refuses, a bit type on a word device...) with
 * ClientTagInvalid and says which tag and which rule in Lx36GroupMessage. A tag file holds one
 * tag a line; '#' starts a comment; blank lines are skipped; a bad line adds none of the file.
 *
 * Lx36GroupRead plans the group's requests once (again after a tag is added) from the limits
 * the unit reports, then reads: runs of one device as batch reads, merged across gaps when one
 * request is cheaper than two, bit devices as words; scattered words, double words and bits as
 * random reads; and, only for a group created with LX36_GROUP_MONITOR, a registered monitor for
 * the scattered tags when it costs no more frames (a controller holds one registration for
 * every host that talks to it, and the client one per connection: the group registers again
 * when another call registered since). Each tag comes whole from one request. The read returns
 * 0 when every tag was read, else ClientTagFailed, and every tag has its own status: 0, or why
 * it failed (a request refused by the controller is retried tag by tag, so that the status
 * names the tag at fault; after a transport failure the remaining tags get its code). A tag
 * keeps its last good value while its status is not 0; the Get calls then return the status.
 *
 * Lx36GroupSet* stages a tag's value (checked against its type: ClientArgumentInvalid for a
 * count other than its elements, a number out of the type's range or not whole for an integer
 * type; ClientTextTooLong for a text longer than 2 * N characters); Lx36GroupWrite sends the staged values of
 * the tags listed, and only those: runs as batch writes, the rest as random writes, one bit of a word by the
 * driver's bit set. It returns 0 or ClientTagFailed with each written tag's status set.
 *
 * A group belongs to its client, which must outlive it; use one group from one thread at a time
 * (its calls go through the client's serialised calls). */
typedef struct Lx36Group Lx36Group;

#define LX36_GROUP_MONITOR 1 /* flag: the group may register a monitor */

/* Tag types, as Lx36TagInfo reports them. */
#define LX36_TAG_BIT 0
#define LX36_TAG_INT16 1
#define LX36_TAG_UINT16 2
#define LX36_TAG_INT32 3
#define LX36_TAG_UINT32 4
#define LX36_TAG_FLOAT32 5
#define LX36_TAG_FLOAT64 6
#define LX36_TAG_TEXT 7

typedef struct Lx36TagInfo {
  const char* text; /* the tag as added; valid while the group lives */
  int32_t type;     /* LX36_TAG_... */
  int32_t elements; /* values of an array (1 for a scalar and for text) */
  int32_t isArray;  /* 1 when a count in brackets made an array */
  int32_t words;    /* words of the whole value (0 for bits) */
} Lx36TagInfo;

/* flags: 0 or LX36_GROUP_MONITOR. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupCreate(Lx36Client* client, int32_t flags,
                                                           Lx36Group** group);
/* Null: nothing. A monitor registration the group made stays with the client. */
LX36CLIENT_EXPORT void LX36CLIENT_CALL Lx36GroupDestroy(Lx36Group* group);
/* Adds one tag; *index (may be null) receives its index, 0 for the first tag. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupAdd(Lx36Group* group, const char* tag, int32_t* index);
/* Adds the tags of a tag file, in its order. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupAddFile(Lx36Group* group, const char* path);
/* Why the last refused add refused: "tags.txt:3: tag \"D1:int33\": unknown type ...". */
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36GroupMessage(Lx36Group* group);
LX36CLIENT_EXPORT int32_t LX36CLIENT_CALL Lx36GroupCount(Lx36Group* group);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupTagInfo(Lx36Group* group, int32_t index,
                                                            Lx36TagInfo* info);

/* Reads every tag; see above. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupRead(Lx36Group* group);
/* The tag's status: 0, ClientTagNotRead before its first read, or the code that failed it. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupStatus(Lx36Group* group, int32_t index);

/* The tag's value as numbers, one a element (a bit 0 or 1; every type converts exactly): up to
 * room into values, *count (may be null) the elements stored. ClientArgumentInvalid for a text
 * tag, ClientRoomTooSmall (nothing stored) when room is less than its elements. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupGetNumbers(Lx36Group* group, int32_t index,
                                                               double* values, int32_t room, int32_t* count);
/* A text tag's value, ending at its first 0 character, into text of size bytes (ClientRoomTooSmall
 * when size < 2 * N + 1). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupGetText(Lx36Group* group, int32_t index, char* text,
                                                            size_t size);
/* The words read for the tag (a bit device's bits: one word, 0 or 1, a bit). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupGetWords(Lx36Group* group, int32_t index, uint16_t* words,
                                                             int32_t room, int32_t* count);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupSetNumbers(Lx36Group* group, int32_t index,
                                                               const double* values, int32_t count);
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupSetText(Lx36Group* group, int32_t index,
                                                            const char* text);
/* Writes the staged values of count tags named by index (each staged; ClientArgumentInvalid,
 * with nothing sent, when one is not). */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupWrite(Lx36Group* group, const int32_t* indexes,
                                                          int32_t count);

/* The frames a read sends, one line each with the tags it serves, and a last line with the
 * frames per cycle (a monitor's registration not counted):
 *   "frame 1: batch read D100, 12 words: D100:int32 D105:float32[4]"
 * *length receives the text's length; text (size bytes, may be null to ask for the length)
 * receives it with a terminator when it fits, else ClientRoomTooSmall with nothing written.
 * Plans first when needed, which asks the unit for its limits. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupPlan(Lx36Group* group, char* text, size_t size,
                                                         size_t* length);
/* The frames per cycle of the group's read plan. */
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupFrames(Lx36Group* group, int32_t* frames);

/* For hosts that call the driver themselves (lx36ctl does): the unit handle (null while the
 * connection is down), an entry point of the loaded driver, port module or CPU-support module
 * (null when missing), and the module's file path. A host that calls the unit directly must not
 * do so while another thread uses the same client. */
#define LX36_MODULE_DRIVER 0
#define LX36_MODULE_PORT 1
#define LX36_MODULE_CPU 2
LX36CLIENT_EXPORT void* LX36CLIENT_CALL Lx36Unit(Lx36Client* client);
LX36CLIENT_EXPORT void* LX36CLIENT_CALL Lx36Entry(Lx36Client* client, int32_t module, const char* name);
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ModulePath(Lx36Client* client, int32_t module);

#ifdef __cplusplus
}
#endif

#endif
