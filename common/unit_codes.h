#pragma once

namespace ktz::common {

/// Channel codes of the dialogue, the report outputs and the aircraft data file, as the
/// state records hold them. A destination range (first, last) is walked by code in
/// increasing order, so (disk, printer) writes the disk file first and then the printer.
enum UnitCode : int {
  kScreenUnit = 0,
  kKeyboardUnit = 0,
  kDiskUnit = 3,
  kPrinterUnit = 4,
  kAircraftFileUnit = 5,
};

}  // namespace ktz::common
