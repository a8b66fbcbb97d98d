#include "study/chart_image.h"

#include "common/fatal_error.h"

#ifdef KTZ_HAVE_RSVG
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <mutex>
#endif

namespace ktz::study {

#ifdef KTZ_HAVE_RSVG

namespace {

// librsvg, with cairo and glib under it, is loaded when the first image is rendered: its
// fifty-odd libraries would take some 5 ms at every start of ktz-study, most of which
// draws no image.
#define KTZ_RSVG_FUNCTIONS(X)                 \
  X(rsvg_handle_new_from_data)                \
  X(rsvg_handle_get_intrinsic_size_in_pixels) \
  X(rsvg_handle_render_document)              \
  X(g_error_free)                             \
  X(g_object_unref)                           \
  X(cairo_surface_destroy)                    \
  X(cairo_destroy)                            \
  X(cairo_status_to_string)                   \
  X(cairo_image_surface_create)               \
  X(cairo_surface_status)                     \
  X(cairo_create)                             \
  X(cairo_scale)                              \
  X(cairo_status)                             \
  X(cairo_surface_write_to_png_stream)        \
  X(cairo_pdf_surface_create_for_stream)      \
  X(cairo_show_page)                          \
  X(cairo_surface_finish)

/// The functions of the rendering libraries, found once.
struct Rendering {
// A member is named as its function: no parentheses can stand around a declared name.
#define KTZ_RSVG_POINTER(name) \
  decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  KTZ_RSVG_FUNCTIONS(KTZ_RSVG_POINTER)
#undef KTZ_RSVG_POINTER
  std::string failure;  ///< why they could not be loaded
};

const Rendering& rendering() {
  static Rendering r;
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    // Kept loaded to the end of the process, as a library linked in would be.
    void* library = dlopen(KTZ_RSVG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      r.failure = why != nullptr ? why : KTZ_RSVG_LIBRARY;
      return;
    }
#define KTZ_RSVG_LOAD(name)                                            \
  r.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  if (r.name == nullptr && r.failure.empty()) r.failure = KTZ_RSVG_LIBRARY ": no " #name;
    KTZ_RSVG_FUNCTIONS(KTZ_RSVG_LOAD)
#undef KTZ_RSVG_LOAD
  });
  if (!r.failure.empty()) throw common::FatalError("cannot render the chart: " + r.failure);
  return r;
}

/// The parsed SVG, freed when done.
struct Handle {
  explicit Handle(const std::string& svg) {
    GError* error = nullptr;
    handle = rendering().rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                   svg.size(), &error);
    if (handle == nullptr) {
      const std::string why = error != nullptr ? error->message : "not an SVG";
      if (error != nullptr) rendering().g_error_free(error);
      throw common::FatalError("cannot render the chart: " + why);
    }
    gdouble w = 0;
    gdouble h = 0;
    if (rendering().rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) == 0) {
      rendering().g_object_unref(handle);
      throw common::FatalError("cannot render the chart: it has no size");
    }
    width = w;
    height = h;
  }
  ~Handle() { rendering().g_object_unref(handle); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  void render(cairo_t* cr) const {
    const RsvgRectangle viewport{0, 0, width, height};
    GError* error = nullptr;
    if (rendering().rsvg_handle_render_document(handle, cr, &viewport, &error) == 0) {
      const std::string why = error != nullptr ? error->message : "rendering failed";
      if (error != nullptr) rendering().g_error_free(error);
      throw common::FatalError("cannot render the chart: " + why);
    }
  }

  RsvgHandle* handle = nullptr;
  double width = 0;
  double height = 0;
};

}  // namespace

// fontconfig, which librsvg reaches through pango, keeps its font cache for the life of the
// process and never frees it: not a leak of ours, so a sanitized build does not report it.
#if defined(__SANITIZE_ADDRESS__)
#define KTZ_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KTZ_LEAK_CHECKED 1
#endif
#endif
#ifdef KTZ_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// Nor does it list the suppression used: a sanitizer's output is a fault to the checks.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { rendering().cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { rendering().cairo_destroy(cr); }
};

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw common::FatalError(std::string("cannot render the chart: ") +
                             rendering().cairo_status_to_string(status));
  }
}

}  // namespace

bool chart_images_available() {
  return true;
}

std::string chart_png(const std::string& svg) {
  constexpr double kScale = 2;
  const Handle h(svg);
  const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
      rendering().cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                             static_cast<int>(std::ceil(h.width * kScale)),
                                             static_cast<int>(std::ceil(h.height * kScale))));
  check(rendering().cairo_surface_status(surface.get()));
  {
    const std::unique_ptr<cairo_t, ContextFree> cr(rendering().cairo_create(surface.get()));
    rendering().cairo_scale(cr.get(), kScale, kScale);
    h.render(cr.get());
    check(rendering().cairo_status(cr.get()));
  }
  std::string png;
  check(rendering().cairo_surface_write_to_png_stream(surface.get(), append, &png));
  return png;
}

std::string chart_pdf(const std::string& svg) {
  const Handle h(svg);
  std::string pdf;
  {
    // A CSS pixel is 0.75 pt.
    const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        rendering().cairo_pdf_surface_create_for_stream(append, &pdf, h.width * 0.75,
                                                        h.height * 0.75));
    check(rendering().cairo_surface_status(surface.get()));
    const std::unique_ptr<cairo_t, ContextFree> cr(rendering().cairo_create(surface.get()));
    rendering().cairo_scale(cr.get(), 0.75, 0.75);
    h.render(cr.get());
    check(rendering().cairo_status(cr.get()));
    rendering().cairo_show_page(cr.get());
    rendering().cairo_surface_finish(surface.get());
    check(rendering().cairo_surface_status(surface.get()));
  }
  return pdf;
}

#else

bool chart_images_available() {
  return false;
}

std::string chart_png(const std::string& /*svg*/) {
  throw common::FatalError("PNG charts need a ktz-study built with librsvg");
}

std::string chart_pdf(const std::string& /*svg*/) {
  throw common::FatalError("PDF charts need a ktz-study built with librsvg");
}

#endif

}  // namespace ktz::study
