#pragma once

#include <string>
#include <vector>

#include "study/design_result.h"
#include "study/study_file.h"

namespace ktz::study {

/// The layers a study draws when it names none: the answer of the design's pavement type.
std::vector<std::string> default_layers(const Design& d);

/// The CSV heading of a study: the study's name and varied inputs in front of the design
/// columns.
std::string study_csv_header(const Study& study);

/// The CSV rows of point `point` of a study: its name and varied values in front of each
/// design row.
std::string study_csv_rows(const Study& study, std::size_t point, const DesignResult& result);
/// The same rows appended to `out`.
void append_study_csv_rows(std::string& out, const Study& study, std::size_t point,
                           const DesignResult& result);

/// What the chart of a study keeps of its points, taken in order: the value of each area
/// and layer it draws (NaN where a point has none) and each point's marks, nothing else of
/// the results.
class StudyChart {
 public:
  /// `first` is the study's first point: its pavement type gives the default layers.
  StudyChart(const Study& study, const Design& first);
  /// What the chart keeps of one point's result (any thread), appended: the values, and
  /// the marks (1: a solution did not close, 2: the frost lookup failed).
  void keep(const DesignResult& result, std::vector<float>& values,
            std::vector<unsigned char>& marks) const;
  /// The next points, in order, as `keep` left them.
  void add(const std::vector<float>& values, const std::vector<unsigned char>& marks);
  /// Room for `points` points, for `place`.
  void reserve_points(std::size_t points);
  /// The points from `first` on, as `keep` left them, in their places (any thread, each
  /// point by one).
  void place(std::size_t first, const std::vector<float>& values,
             const std::vector<unsigned char>& marks);

  const std::vector<std::string>& layers() const { return layers_; }
  std::size_t size() const { return marks_.size(); }
  float value(std::size_t point, std::size_t area, std::size_t layer) const {
    return values_[(point * areas_.size() + area) * layers_.size() + layer];
  }
  bool non_closure(std::size_t point) const { return (marks_[point] & 1U) != 0; }
  bool lookup_failure(std::size_t point) const { return (marks_[point] & 2U) != 0; }

 private:
  std::vector<std::string> areas_;
  std::vector<std::string> layers_;
  std::vector<std::size_t> columns_;  ///< of the layers
  std::vector<float> values_;
  std::vector<unsigned char> marks_;
};

/// The chart of a study: the chosen thicknesses against the first input, one line per
/// value of the second input (and per area and layer), axes in the units of the reports, a
/// legend, and the points whose solution did not close or whose frost lookup failed
/// marked.
std::string study_svg(const Study& study, const StudyChart& chart);
/// The same, written into the memory of `buffer` (its text dropped first).
std::string study_svg(const Study& study, const StudyChart& chart, std::string buffer);

/// The unit the reports give a key in ("psi", "in"); empty for a pure number.
std::string unit_of(const std::string& key);

}  // namespace ktz::study
