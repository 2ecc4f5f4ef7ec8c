// lx36ctl is built on the host library: its session, options, exit codes, result text, labels,
// clock calendar, keywords and JSON writer are spoken here by their plain names.
#ifndef LX36CTL_HOST_NAMES_H
#define LX36CTL_HOST_NAMES_H

#include "lx36host/cli_options.h"
#include "lx36host/clock_calendar.h"
#include "lx36host/device_labels.h"
#include "lx36host/embedded_simulator.h"
#include "lx36host/exit_codes.h"
#include "lx36host/json_writer.h"
#include "lx36host/keyword_sources.h"
#include "lx36host/progress_bar.h"
#include "lx36host/result_text.h"
#include "lx36host/session.h"
#include "lx36host/status_record.h"

namespace lx36ctl {

using lx36host::CalendarTime;
using lx36host::Coding;
using lx36host::CodingName;
using lx36host::DayName;
using lx36host::DecodeClock;
using lx36host::DescribeResult;
using lx36host::DeviceInfo;
using lx36host::DeviceLabeler;
using lx36host::DriveKeywords;
using lx36host::DriverApi;
using lx36host::EmbeddedSimulator;
using lx36host::EncodeClock;
using lx36host::ExitCode;
using lx36host::ExitCodeForResult;
using lx36host::GatherDriveKeywords;
using lx36host::GlobalOptions;
using lx36host::Hex32;
using lx36host::HostTime;
using lx36host::JsonObject;
using lx36host::KeywordsMayLoad;
using lx36host::kUnmappedCode;
using lx36host::NumberInRadix;
using lx36host::ParseCalendarTime;
using lx36host::ParseDriveKeywords;
using lx36host::ParseGlobalOptions;
using lx36host::ParseInteger;
using lx36host::ParseWord;
using lx36host::ParseWords;
using lx36host::ProgressBar;
using lx36host::RandomValueCount;
using lx36host::ResultSentence;
using lx36host::ResultText;
using lx36host::Session;
using lx36host::SetDriveKeywords;
using lx36host::SingleByteText;
using lx36host::StateName;
using lx36host::TakeFlag;
using lx36host::TakeIntegerOption;
using lx36host::TakeOptionValue;
using lx36host::TargetHost;
using lx36host::TimeText;
using lx36host::Trimmed;
using lx36host::UnitClass;
using lx36host::UnitClassName;
using lx36host::UsesEmbeddedSimulator;
// The exit codes are an unscoped enumeration: its members each need their own declaration.
using lx36host::kExitCommunication;
using lx36host::kExitControllerRefused;
using lx36host::kExitNeedsConfirmation;
using lx36host::kExitOk;
using lx36host::kExitRequestRefused;
using lx36host::kExitSetup;
using lx36host::kExitUnknownResult;
using lx36host::kExitUnsupported;
using lx36host::kExitUsage;

}  // namespace lx36ctl

#endif
