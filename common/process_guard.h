#pragma once

namespace ktz::common {

/// Prepares the process for an interactive session, before any file is opened:
/// - descriptors 0 to 2 that are closed are taken by /dev/null, so that no file the
///   program opens lands on them; writes to them then fail (a closed standard output is
///   a write error like any other);
/// - SIGPIPE is ignored, so that a printer FIFO whose reader has gone is a write error;
/// - SIGINT, SIGHUP and SIGTERM are caught: the handler notes the signal and puts
///   /dev/null on standard input, so the read waiting for an answer ends and the session
///   stops there with every file complete (see `throw_if_interrupted`).
void prepare_process();

/// The signal caught since `prepare_process`, 0 when none.
int caught_signal();

/// FatalError "interrupted by SIGxxx" with exit status 128 + the signal number when a
/// signal was caught; nothing otherwise.
void throw_if_interrupted();

}  // namespace ktz::common
