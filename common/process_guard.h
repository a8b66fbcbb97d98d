#pragma once

#include <optional>

#include "common/fatal_error.h"

namespace ktz::common {

/// Prepares the process for an interactive session, before any file is opened:
/// - descriptors 0 to 2 that are closed are taken by /dev/null, so that no file the
///   program opens lands on them; writes to them then fail (a closed standard output is
///   a write error like any other);
/// - SIGPIPE and SIGXFSZ are ignored, so that a printer FIFO whose reader has gone, or a
///   file grown to the size limit (`ulimit -f`), is a write error with its cause;
/// - SIGINT, SIGHUP and SIGTERM are caught, without restarting the call they interrupt:
///   the handler notes the signal, puts /dev/null on standard input (so the read waiting
///   for an answer ends) and makes `stop_signal_descriptor` readable (so every other wait
///   ends); the session then stops with every finished file complete (see
///   `throw_if_interrupted`).
void prepare_process();

/// The signal caught since `prepare_process`, 0 when none.
int caught_signal();

/// A descriptor that becomes readable when a stop signal is caught and stays so; -1 before
/// `prepare_process`. A wait that polls it with its own descriptor ends at a stop signal,
/// whether the signal comes before the wait starts or during it.
int stop_signal_descriptor();

/// True when `prepare_process` found standard error going where standard output goes
/// (one terminal, or `2>&1`): an error line then shares the screen with the prompts.
bool errors_share_the_screen();

/// FatalError "interrupted by SIGxxx" with exit status 128 + the signal number when a
/// signal was caught; empty otherwise.
std::optional<FatalError> interruption();

/// Throws `interruption()` when there is one.
void throw_if_interrupted();

}  // namespace ktz::common
