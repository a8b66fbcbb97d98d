#include "study/aircraft_data.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "common/fatal_error.h"
#include "common/fixed_text.h"
#include "common/sample_data_folder.h"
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

const std::string& sample_data_folder() {
  static const std::string folder = common::find_sample_data_folder().path;
  return folder;
}

int AircraftData::gear_class(int k) const {
  return program == Program::kRigid ? rigid->gear_class(k) : flexible->aircraft.gear_class(k);
}

float AircraftData::gross_load(int k) const {
  return program == Program::kRigid ? rigid->gross_load(k) : flexible->aircraft.gross_load(k);
}

int AircraftData::main_gear_wheels(int k) const {
  return program == Program::kRigid ? rigid->main_gear_wheels(k)
                                    : flexible->aircraft.main_gear_wheels(k);
}

namespace {

/// The edits (a letter put in, taken out or changed) that turn `a` into `b`, letter case
/// aside.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                        std::toupper(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string> AircraftData::nearest(std::string_view wanted, std::size_t most) const {
  std::vector<std::pair<std::size_t, int>> scored;
  for (int k = 1; k <= count(); ++k) {
    const std::string_view n = name(k);
    const std::size_t d = edit_distance(wanted, n);
    if (d <= std::max<std::size_t>(2, std::max(wanted.size(), n.size()) / 3)) {
      scored.emplace_back(d, k);
    }
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scored.size() && i < most; ++i) {
    names.emplace_back(name(scored[i].second));
  }
  return names;
}

namespace {

std::atomic<std::uint64_t> g_caches{0};

/// What a thread remembers of the data files a cache gave it and of the paths it looked
/// at. The entries of a cache are never removed, so the pointers stay good while the cache
/// lives; a cache's number is never given again (and none is 0), so a memory of a cache that
/// is gone matches nothing.
struct LastFile {
  std::uint64_t cache = 0;
  int program = 0;
  std::string path;
  const std::shared_ptr<const AircraftData>* data = nullptr;
};
struct LastLook {
  std::uint64_t cache = 0;
  std::string path;
  const bool* absent = nullptr;
};

/// The last few entries a thread met, the oldest given up first: enough for the files of
/// a run that mixes designs of both programs, or names the sample data beside its own.
template <typename Entry>
class Recent {
 public:
  template <typename Match>
  const Entry* find(Match match) const {
    for (const Entry& e : entries_) {
      if (match(e)) return &e;
    }
    return nullptr;
  }
  void remember(Entry e) {
    entries_[next_] = std::move(e);
    next_ = (next_ + 1) % entries_.size();
  }

 private:
  std::array<Entry, 4> entries_{};
  std::size_t next_ = 0;
};

thread_local Recent<LastFile> t_files;
thread_local Recent<LastLook> t_looks;

}  // namespace

AircraftCache::AircraftCache(common::Platform& platform, Holding holding)
    : platform_(platform), holding_(holding), id_(++g_caches) {}

std::shared_ptr<const AircraftData> AircraftCache::handed(
    const std::shared_ptr<const AircraftData>& data) const {
  if (holding_ == Holding::kOwned) return data;
  return {std::shared_ptr<const AircraftData>(), data.get()};  // owns nothing
}

bool AircraftCache::absent(const std::string& path) {
  if (const LastLook* last =
          t_looks.find([&](const LastLook& e) { return e.cache == id_ && e.path == path; })) {
    return *last->absent;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  auto found = absent_.find(path);
  if (found == absent_.end()) {
    int error = 0;
    const bool none = platform_.open_input(path, error) == nullptr && error == ENOENT;
    found = absent_.emplace(path, none).first;
  }
  t_looks.remember({id_, path, &found->second});
  return found->second;
}

std::shared_ptr<const AircraftData> AircraftCache::get(Program program, const std::string& path) {
  const LastFile* last = t_files.find([&](const LastFile& e) {
    return e.cache == id_ && e.program == static_cast<int>(program) && e.path == path;
  });
  if (last != nullptr) return handed(*last->data);
  const std::lock_guard<std::mutex> lock(mutex_);
  auto key = std::make_pair(static_cast<int>(program), path);
  auto found = files_.find(key);
  if (found != files_.end()) {
    t_files.remember({id_, static_cast<int>(program), path, &found->second});
    return handed(found->second);
  }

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
  found = files_.emplace(key, data).first;
  t_files.remember({id_, static_cast<int>(program), path, &found->second});
  return handed(found->second);
}

void AircraftCache::add(std::shared_ptr<const AircraftData> data) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The file is there for the designs that name it: they take the aircraft given.
  absent_[data->file_name] = false;
  auto key = std::make_pair(static_cast<int>(data->program), data->file_name);
  files_.emplace(std::move(key), std::move(data));
}

}  // namespace ktz::study
