/*
 * Turns frame recipes into image files. writeAssets runs the whole chain: renderFrames draws the
 * recipes, layoutSheet gives a sheet's frames their places, composeSheet copies the images there,
 * and writePng and writeText put the results on disk. The vectors are tied together by index:
 * images follows the frame list, while a layout's frames and sources run in step and sources leads
 * back to the image.
 */
#include "tools/artgen/SheetBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/artgen/Packer.h"
#include "tools/artgen/PngWriter.h"

namespace artgen {

namespace {

// Strip widths tried when packing a sheet, from the widest down.
constexpr int kMinStripWidth = 256;
constexpr int kStripStep = 64;

std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Repeats the outermost pixels of a placed frame into the ring of `kExtrusion` pixels around it.
void extrudeEdges(cairo_surface_t* sheet, const PlacedFrame& f) {
  // Cairo has to finish pending drawing before the pixels are touched directly, and is told of the
  // change by cairo_surface_mark_dirty at the end.
  cairo_surface_flush(sheet);
  const int w = cairo_image_surface_get_width(sheet);
  const int h = cairo_image_surface_get_height(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  unsigned char* data = cairo_image_surface_get_data(sheet);
  auto px = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(data + y * stride)[x]; };
  for (int y = f.y - kExtrusion; y < f.y + f.height + kExtrusion; ++y) {
    for (int x = f.x - kExtrusion; x < f.x + f.width + kExtrusion; ++x) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      if (x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height) continue;
      // Clamping picks the nearest frame pixel: with f.x = 4 and width 10, columns 2 and 3 copy
      // column 4, and 14 and 15 copy 13. In the corners both coordinates clamp, which repeats the
      // corner pixel.
      int sx = std::clamp(x, f.x, f.x + f.width - 1);
      int sy = std::clamp(y, f.y, f.y + f.height - 1);
      px(x, y) = px(sx, sy);
    }
  }
  cairo_surface_mark_dirty(sheet);
}

void writeText(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the last buffered bytes, so a full disk shows up in the test of out below,
  // before the rename replaces the old file.
  out.close();
  std::error_code ec;
  if (out) std::filesystem::rename(tmp, path, ec);
  if (!out || ec) {
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

std::vector<Surface> renderFrames(const FrameList& frames, int jobs) {
  // Sized up front so that threads store into separate elements and the vector does not
  // reallocate; the atomic counter hands out each index once, which keeps the result in frame
  // order however the work is shared.
  std::vector<Surface> images(frames.size());
  std::atomic<size_t> next{0};
  auto worker = [&]() {
    for (size_t i = next++; i < frames.size(); i = next++) {
      const FrameRecipe& f = frames[i];
      Surface s = makeSurface(f.width, f.height);
      {
        Context cr = makeContext(s.get());
        // Recipes run at the same time on different threads, so a draw function must not change
        // state it shares with another.
        f.draw(cr.get());
      }
      cairo_surface_flush(s.get());
      images[i] = std::move(s);
    }
  };
  // The calling thread is one of the n workers. 8 jobs for 3 frames give 3, while 0 jobs or an
  // empty list still give 1.
  const int n = std::max(1, std::min<int>(jobs, static_cast<int>(frames.size())));
  std::vector<std::thread> threads;
  for (int t = 1; t < n; ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  return images;
}

SheetLayout layoutSheet(const FrameList& frames, Sheet sheet) {
  SheetLayout layout;
  layout.name = sheetName(sheet);
  std::vector<PackItem> items;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].sheet != sheet) continue;
    const int e = frames[i].extrude ? kExtrusion : 0;
    // An item carries its extrusion on both sides and one gutter at its right and bottom: an
    // extruded frame 192 wide asks for 192 + 4 + 2 = 198.
    items.push_back({frames[i].width + 2 * e + kGutter, frames[i].height + 2 * e + kGutter});
    layout.sources.push_back(i);
  }
  // The first gutter runs along the top and left sheet edges. Of the strip widths tried, the one that packs the
  // frames into the fewest pixels wins: the sheet is cropped to what it uses (the renderer takes textures of any
  // size), so the game decodes and uploads no empty rows.
  std::optional<PackResult> packed;
  long long bestArea = 0;
  for (int width = kMaxSheetSide; width >= kMinStripWidth; width -= kStripStep) {
    auto tried = packRects(items, width - kGutter, kMaxSheetSide - kGutter);
    if (!tried) break;  // narrower strips only get taller
    const long long area =
        static_cast<long long>(tried->usedWidth + kGutter) * static_cast<long long>(tried->usedHeight + kGutter);
    // The strict comparison keeps the wider strip when two areas are equal.
    if (!packed || area < bestArea) {
      packed = std::move(tried);
      bestArea = area;
    }
  }
  if (!packed) throw std::runtime_error("the frames of " + layout.name + " do not fit in 2048 x 2048");
  for (size_t k = 0; k < layout.sources.size(); ++k) {
    const FrameRecipe& f = frames[layout.sources[k]];
    const int e = f.extrude ? kExtrusion : 0;
    // An extruded frame packed at 0 lands at 2 + 0 + 2 = 4: pixels 0 and 1 are gutter, 2 and 3 its
    // repeated edge. The stored rectangle is the frame alone, without that edge.
    layout.frames.push_back(
        {f.name, kGutter + packed->places[k].x + e, kGutter + packed->places[k].y + e, f.width, f.height, f.extrude});
  }
  layout.width = packed->usedWidth + kGutter;
  layout.height = packed->usedHeight + kGutter;
  return layout;
}

Surface composeSheet(const SheetLayout& layout, const std::vector<Surface>& images) {
  Surface sheet = makeSurface(layout.width, layout.height);
  {
    Context cr = makeContext(sheet.get());
    // SOURCE replaces pixels together with their alpha instead of blending, so a frame arrives on
    // the sheet unchanged.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    for (size_t k = 0; k < layout.frames.size(); ++k) {
      const PlacedFrame& f = layout.frames[k];
      cairo_set_source_surface(cr.get(), images[layout.sources[k]].get(), f.x, f.y);
      cairo_rectangle(cr.get(), f.x, f.y, f.width, f.height);
      cairo_fill(cr.get());
    }
  }
  for (const auto& f : layout.frames) {
    if (f.extrude) extrudeEdges(sheet.get(), f);
  }
  return sheet;
}

void writePng(cairo_surface_t* surface, const std::string& path) {
  // Written beside and renamed over, so an interrupted run never leaves a truncated image under the real name.
  const std::string tmp = path + ".tmp";
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
    // The game's start-up decodes these; its reader is fastest on what encodeRgbaPng writes.
    const std::string bytes = encodeRgbaPng(surface);
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(tmp);
      throw std::runtime_error("cannot write " + path);
    }
  } else if (const cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str()); st != CAIRO_STATUS_SUCCESS) {
    std::filesystem::remove(tmp);
    throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(st));
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) throw std::runtime_error("cannot write " + path + ": " + ec.message());
}

std::string plistText(const SheetLayout& layout) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  // Frames are stored whole and unturned, so offset is zero, rotated is false and sourceSize
  // repeats the frame size.
  for (const auto& f : layout.frames) {
    o << "    <key>" << xmlEscape(f.name) << "</key>\n    <dict>\n"
      << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << "," << f.height
      << "}}</string>\n"
      << "      <key>offset</key><string>{0,0}</string>\n"
      << "      <key>rotated</key><false/>\n"
      << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n"
      << "    </dict>\n";
  }
  o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
    << "    <key>format</key><integer>2</integer>\n"
    << "    <key>size</key><string>{" << layout.width << "," << layout.height << "}</string>\n"
    << "    <key>textureFileName</key><string>" << xmlEscape(layout.name) << ".png</string>\n"
    << "  </dict>\n</dict>\n</plist>\n";
  return o.str();
}

void writeAssets(const FrameList& frames, const std::string& dir, int jobs) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create " + dir + ": " + ec.message());
  std::vector<Surface> images = renderFrames(frames, jobs);
  std::vector<SheetLayout> layouts;
  // Laid out before the first file is written, so frames that do not fit leave the existing files
  // untouched.
  for (const auto& info : allSheets()) layouts.push_back(layoutSheet(frames, info.sheet));
  // Writing is compression-bound, one sheet per thread.
  std::vector<std::string> errors(layouts.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < layouts.size(); ++i) {
    // The index is captured by value since the loop goes on changing it; the rest is shared by
    // reference and lives past the joins.
    threads.emplace_back([&, i]() {
      // An exception that leaves a thread ends the process, so the message is parked in this
      // sheet's own slot.
      try {
        Surface sheet = composeSheet(layouts[i], images);
        writePng(sheet.get(), dir + "/" + layouts[i].name + ".png");
        writeText(dir + "/" + layouts[i].name + ".plist", plistText(layouts[i]));
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  }
  for (auto& t : threads) t.join();
  // The first failure in sheet order is reported; the other sheets may already be on disk.
  for (const auto& e : errors) {
    if (!e.empty()) throw std::runtime_error(e);
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].sheet == Sheet::File) writePng(images[i].get(), dir + "/" + frames[i].name);
  }
}

}  // namespace artgen
