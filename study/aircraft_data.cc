#include "study/aircraft_data.h"

#include <cstring>

#include "common/fatal_error.h"
#include "common/fixed_text.h"
#include "flexible/aircraft_file.h"
#include "rigid/aircraft_file.h"

namespace ktz::study {

int AircraftData::count() const {
  return program == Program::kRigid ? rigid->count : flexible->run.aircraft_count;
}

std::string_view AircraftData::name(int k) const {
  return program == Program::kRigid ? rigid->aircraft_name(k).trimmed()
                                    : flexible->aircraft.aircraft_name(k).trimmed();
}

int AircraftData::find(std::string_view wanted) const {
  if (wanted.size() > 12) return 0;
  const common::FixedText<12> padded(wanted);
  for (int k = 1; k <= count(); ++k) {
    const auto& n =
        program == Program::kRigid ? rigid->aircraft_name(k) : flexible->aircraft.aircraft_name(k);
    if (n == padded) return k;
  }
  return 0;
}

int AircraftData::gear_class(int k) const {
  return program == Program::kRigid ? rigid->gear_class(k) : flexible->aircraft.gear_class(k);
}

std::shared_ptr<const AircraftData> AircraftCache::get(Program program, const std::string& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  auto key = std::make_pair(static_cast<int>(program), path);
  auto found = files_.find(key);
  if (found != files_.end()) return found->second;

  auto data = std::make_shared<AircraftData>();
  data->program = program;
  data->file_name = path;
  int error = 0;
  const std::unique_ptr<std::istream> file = platform_.open_input(path, error);
  if (file == nullptr) {
    throw InputError(path + ": cannot open the aircraft data file" +
                     (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
  }
  try {
    if (program == Program::kRigid) {
      data->rigid = std::make_unique<rigid::AircraftList>(rigid::read_aircraft_list(*file, path));
    } else {
      data->flexible = std::make_unique<flexible::FlexibleDesignState>();
      flexible::read_aircraft_file(*data->flexible, *file, path);
    }
  } catch (const common::FatalError& e) {
    throw InputError(e.what());
  }
  files_.emplace(key, data);
  return data;
}

void AircraftCache::add(std::shared_ptr<const AircraftData> data) {
  const std::lock_guard<std::mutex> lock(mutex_);
  auto key = std::make_pair(static_cast<int>(data->program), data->file_name);
  files_.emplace(std::move(key), std::move(data));
}

}  // namespace ktz::study
