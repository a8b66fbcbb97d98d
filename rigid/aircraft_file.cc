#include "rigid/aircraft_file.h"

#include <array>

#include "common/aircraft_file_reader.h"
#include "common/gear_conversion.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Record B. The loads, the divisor, the fraction and the ratio enter the slab thickness
/// and the coverages as factors or divisors, so each must be above 0 (a fraction at most
/// 1); the gear class selects a row of the 3 x 3 departure conversion; the wheels divide
/// the load of each main-gear wheel.
constexpr std::array<FieldRule, 9> kRecordB = {
    real_above("gross load", 0),
    real_above("gear load divisor", 0),
    real_above_up_to("main-gear load fraction", 0, 1),
    real_above("pass-to-coverage ratio", 0),
    integer_in("gear class", 1, 3),
    integer_from("main-gear wheels", 1),
    any_real("stress coefficient 1"),
    any_real("stress coefficient 2"),
    any_real("stress coefficient 3"),
};

/// Record C, only for dual-tandem gear: the coefficients for the gear angled to the joint.
constexpr std::array<FieldRule, 3> kRecordC = {
    any_real("angled-gear stress coefficient 1"),
    any_real("angled-gear stress coefficient 2"),
    any_real("angled-gear stress coefficient 3"),
};

/// Records B and C of one aircraft; false when the file ends before it is complete.
bool read_numbers(AircraftFileReader& r, std::array<FieldValue, 9>& b,
                  std::array<FieldValue, 3>& angled) {
  if (!r.read_fields(kRecordB, b)) return false;
  if (b[4].integer != kDualTandemGear) {
    for (std::size_t j = 0; j < 3; ++j) angled[j] = b[6 + j];
    return true;
  }
  return r.read_fields(kRecordC, angled);
}

void store_aircraft(AircraftList& a, int k, const FixedText<12>& name,
                    const std::array<FieldValue, 9>& b, const std::array<FieldValue, 3>& angled) {
  a.aircraft_name(k) = name;
  a.gross_load(k) = b[0].real;
  a.gear_load_divisor(k) = b[1].real;
  a.main_gear_load_fraction(k) = b[2].real;
  a.pass_to_coverage(k) = b[3].real;
  a.gear_class(k) = b[4].integer;
  a.main_gear_wheels(k) = b[5].integer;
  a.stress_coefficients[0](k) = {b[6].real, b[7].real, b[8].real};
  a.stress_coefficients[1](k) = {angled[0].real, angled[1].real, angled[2].real};
}

}  // namespace

AircraftList read_aircraft_list(std::istream& file, const std::string& file_name) {
  AircraftFileReader reader(file, file_name);
  reader.read_headings();
  AircraftList a;
  for (;;) {
    if (a.count == kMaxAircraft) {
      // Aircraft past the list are not read; only whether the file goes on is noted.
      a.cut = reader.more_data();
      break;
    }
    FixedText<12> name;
    std::array<FieldValue, 9> b{};
    std::array<FieldValue, 3> angled{};
    if (!reader.read_name(name) || !read_numbers(reader, b, angled)) break;
    store_aircraft(a, a.count + 1, name, b, angled);
    ++a.count;
  }
  if (a.count == 0) reader.no_aircraft();
  return a;
}

}  // namespace ktz::rigid
