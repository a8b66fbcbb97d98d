#pragma once

#include <string>

namespace ktz::study {

/// Whether this build renders the charts to PNG and PDF (it does when librsvg was found).
bool chart_images_available();

/// The PNG of an SVG chart, at twice its size in pixels (sharp on a slide or a printed page).
/// common::FatalError when the SVG cannot be rendered.
std::string chart_png(const std::string& svg);

/// The PDF of an SVG chart, a page of the chart's size (1 px = 0.75 pt), its lines and
/// text kept as vectors.
std::string chart_pdf(const std::string& svg);

}  // namespace ktz::study
