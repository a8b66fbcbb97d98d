#pragma once

// The engineering cores write nothing: their files are compiled with KTZ_PURE_CORE.
#ifdef KTZ_PURE_CORE
#error "an engineering core file may not include the console, the report output or the platform"
#endif

#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace ktz::common {

/// How an output file is opened. kNew: created, refused (EEXIST) when the name exists;
/// kReplace: created or emptied; kAppend: created or added to after what it holds.
enum class OpenPolicy { kNew, kReplace, kAppend };

/// An output file opened through a `Platform`: the disk report file or the printer.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  /// Writes all of `bytes`: 0, or the errno of the failure (EIO when nothing was taken;
  /// EINTR when a stop signal ended a wait for the reader of a FIFO).
  virtual int write(std::string_view bytes) = 0;
  /// An advisory lock held while one report is written, so that programs sharing the file
  /// never mix their data. A file that cannot be locked is written all the same. 0, or
  /// EINTR when a stop signal ended the wait for the lock (the lock is not held then).
  virtual int lock() = 0;
  virtual void unlock() = 0;
  /// Closes the file: 0, or the errno of a failure that a device reports only here.
  virtual int close() = 0;
  /// True when `name` is a name of this file now: false once the file was removed or
  /// renamed, or `name` given to another file.
  virtual bool has_name(const std::string& name) const = 0;
};

/// Everything outside the process that a program touches: its data file, its report files
/// and printer, and the command that the pause may run. The programs run on
/// `PosixPlatform`; tests and fuzzing on `MemoryPlatform`.
class Platform {
 public:
  virtual ~Platform() = default;

  /// The data file `name` for reading; null with `error` set to the errno of the failure.
  virtual std::unique_ptr<std::istream> open_input(const std::string& name, int& error) = 0;

  /// Opens `name` for writing under `policy`, never waiting for the reader of a FIFO. Null
  /// with `error` set when it cannot: EEXIST (kNew and the name exists), ENXIO (a FIFO that
  /// no program reads), EOPNOTSUPP (a socket) or the errno of any other failure. Nothing
  /// changes on a failure.
  virtual std::unique_ptr<OutputChannel> open_output(const std::string& name, OpenPolicy policy,
                                                     int& error) = 0;

  /// Runs a command line typed at the pause, writing to the same screen, and waits for it.
  /// The screen stream is flushed by the caller first.
  virtual void run_command(const std::string& command) = 0;

  /// Creates the folder `name` and any folders above it that are missing: 0 when it stands
  /// as a folder afterwards, else the errno of the failure.
  virtual int make_folder(const std::string& name) = 0;

  /// Gives the file `from` the name `to` (in the same folder), in one step: a file written
  /// under a temporary name stands under its own only once whole. 0, or the errno.
  virtual int rename_file(const std::string& from, const std::string& to) = 0;
  /// Removes the file `name`: 0, or the errno.
  virtual int remove_file(const std::string& name) = 0;
};

}  // namespace ktz::common
