// param, comments and initial: the parameter file PARAM.TPA of a drive, device comment files
// (TCD) and device initial value files (TDI), read to or written from local files.
#include "command.h"
#include "file_arguments.h"
#include "host_names.h"
#include "typed_file_transfer.h"

namespace lx36ctl {
namespace {

// Without LOCAL the empty path makes ReadToLocal show the contents instead of saving them.
int ParamRead(CommandContext& context, const std::vector<std::string>& args) {
  int32_t drive = 0;
  if (args.empty() || args.size() > 2 || !ParseDrive(args[0], &drive)) {
    return context.UsageError("param read expects DRIVE [LOCAL]");
  }
  return ReadToLocal(context, drive, "ParameterRead", args[0] + ":PARAM.TPA", args.size() == 2 ? args[1] : "",
                     BoundedFileRead(drive, "PARAM.TPA", FileTypeParameter,
                                     [drive](Session& s, int32_t* n) {
                                       // Length 0 and a null buffer make this the size query,
                                       // answered through n. The bytes themselves come through
                                       // Lx36FileReadTyped inside BoundedFileRead, which is why
                                       // the file type is passed as well.
                                       return s.api().ParameterRead(s.unit(), drive, 0, n, nullptr);
                                     }),
                     FileJson(drive, "PARAM.TPA"));
}

// The source comes first, so the order is the reverse of param read: args[0] is local and args[1]
// the drive.
int ParamWrite(CommandContext& context, const std::vector<std::string>& args) {
  int32_t drive = 0;
  if (args.size() != 2 || !ParseDrive(args[1], &drive))
    return context.UsageError("param write expects LOCAL DRIVE");
  // Capturing by reference works because WriteFromLocal calls the operation before it returns. Its
  // size limit of 64 MiB also keeps the cast of the byte count to int32_t in range.
  return WriteFromLocal(
      context, drive, "ParameterWrite", args[0], args[1] + ":PARAM.TPA",
      [&](Session& s, const std::vector<uint8_t>& bytes) {
        return s.api().ParameterWrite(s.unit(), drive, 0, static_cast<int32_t>(bytes.size()), bytes.data());
      },
      FileJson(drive, "PARAM.TPA"));
}

// comments and initial: DRIVE:NAME, whose extension the driver replaces with the file type's.
// Comment and initial value files share the signatures of their operations.
using NamedRead = decltype(&::DeviceCommentRead) DriverApi::*;
using NamedWrite = decltype(&::DeviceCommentWrite) DriverApi::*;

// Shared by comments and initial. The operation is a pointer to a DriverApi member, so a command
// can choose it before there is a session; it is looked up in s.api() once connected.
int NamedFileRead(CommandContext& context, const std::vector<std::string>& args, const char* operation,
                  NamedRead read, int32_t type) {
  int32_t drive = 0;
  std::string name;
  // The count is checked first, so args[0] exists when it is parsed. DriveFileProblem adds its
  // detail on that argument to the usage text.
  if (args.empty() || args.size() > 2 || !ParseDriveFile(args[0], &drive, &name)) {
    return context.UsageError(context.command() + " read expects DRIVE:NAME [LOCAL]" +
                              DriveFileProblem(args, 0));
  }
  // The lambda copies name and read because BoundedFileRead stores it in the function object it
  // returns.
  return ReadToLocal(context, drive, operation, args[0], args.size() == 2 ? args[1] : "",
                     BoundedFileRead(drive, name, type,
                                     [drive, name, read](Session& s, int32_t* n) {
                                       return (s.api().*read)(s.unit(), drive, name.c_str(), n, nullptr);
                                     }),
                     FileJson(drive, name));
}

// Takes no file type, unlike the read: the chosen driver operation does the whole write, while a
// read also goes through Lx36FileReadTyped, which has to be told the type.
int NamedFileWrite(CommandContext& context, const std::vector<std::string>& args, const char* operation,
                   NamedWrite write) {
  int32_t drive = 0;
  std::string name;
  if (args.size() != 2 || !ParseDriveFile(args[1], &drive, &name)) {
    return context.UsageError(context.command() + " write expects LOCAL DRIVE:NAME" +
                              DriveFileProblem(args, 1));
  }
  return WriteFromLocal(
      context, drive, operation, args[0], args[1],
      [&](Session& s, const std::vector<uint8_t>& bytes) {
        return (s.api().*write)(s.unit(), drive, name.c_str(), static_cast<int32_t>(bytes.size()),
                                bytes.data());
      },
      FileJson(drive, name));
}

}  // namespace

// Both handlers already have the signature RunReadOrWrite takes; the two commands below use
// lambdas to bind their operation.
int RunParam(CommandContext& context) { return RunReadOrWrite(context, ParamRead, ParamWrite); }

int RunComments(CommandContext& context) {
  return RunReadOrWrite(
      context,
      [](CommandContext& c, const std::vector<std::string>& args) {
        // The three values must belong together: the text names the operation in error messages,
        // the member answers the size query, and the type steers the read of the bytes. A wrong
        // type would size one file and read another.
        return NamedFileRead(c, args, "DeviceCommentRead", &DriverApi::DeviceCommentRead, FileTypeComment);
      },
      [](CommandContext& c, const std::vector<std::string>& args) {
        return NamedFileWrite(c, args, "DeviceCommentWrite", &DriverApi::DeviceCommentWrite);
      });
}

// Works like RunComments with the initial value operations. NamedRead and NamedWrite are declared
// from the comment functions, so a change to either signature stops this from compiling.
int RunInitial(CommandContext& context) {
  return RunReadOrWrite(
      context,
      [](CommandContext& c, const std::vector<std::string>& args) {
        return NamedFileRead(c, args, "DeviceInitialRead", &DriverApi::DeviceInitialRead, FileTypeInitial);
      },
      [](CommandContext& c, const std::vector<std::string>& args) {
        return NamedFileWrite(c, args, "DeviceInitialWrite", &DriverApi::DeviceInitialWrite);
      });
}

}  // namespace lx36ctl
