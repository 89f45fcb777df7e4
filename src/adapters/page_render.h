#pragma once
// Drawing the page picture onto real devices: the metafile export with its
// placeable header, PDF, SVG and PNG pictures, and the recording that the
// printer and the preview play.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "graph/curve_painter.h"
#include "graph/surface.h"
#include "output/surface_recording.h"
#include "session/graph_session.h"
#include "output/wmf_writer.h"

namespace tessel {

// Text measured as the window measures it (the installed fonts).
TextSize measure_page_text(const FontSpec& font, std::string_view text);
// A surface that only measures text, like the main window's context.
Surface& text_meter();

// The export page (5906 x 4429 device units, 15.0 x 11.25 cm) as a
// placeable Windows metafile: the 22-byte header, then the metafile.
std::vector<std::uint8_t> export_metafile_bytes(const GraphSession& graph, PaintMode mode = PaintMode::Auto);

// The page picture recorded for a page of the given size (metafile_output
// 0). The preview's background reaches the screen size given.
SurfaceRecording record_page(const GraphSession& graph, int width, int height, float aspect, int screen_width = 0,
                             int screen_height = 0);

enum class PictureFormat { Unknown, Wmf, Pdf, Svg, Png };
// By the name's extension, in any case.
PictureFormat picture_format(const QString& path);

// Writes the page picture to `path` in the format its extension names,
// atomically: a failure leaves no partial file and an old file intact.
// False with `error` set on failure. `mode` as for the window (Reference
// draws every point in turn).
bool write_page_picture(const GraphSession& graph, const QString& path, QString* error = nullptr,
                        PaintMode mode = PaintMode::Auto);
// Writes `bytes` to `path` atomically: complete, or not at all.
bool save_file_atomically(const QString& path, const std::vector<std::uint8_t>& bytes, QString* error = nullptr);
bool save_file_atomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace tessel
