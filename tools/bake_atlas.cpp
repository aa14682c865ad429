// Bakes the SVG sheets and the font into the atlas pages and their index (see platform/atlas.h).
//
// Pages are chosen by the artists, not by the packer: what is drawn together shares a page, which
// keeps a frame to a handful of draw calls.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/atlas.h"
#include "platform/pictures.h"

namespace sortie {
namespace {

constexpr int page_size = 2048;
constexpr int band_height = 128;
constexpr std::array<std::string_view, 4> page_names = {"interface", "actors", "worlds", "screens"};
constexpr size_t font_page = 0;
constexpr int glyph_padding = 1;  // Each size is drawn nearly unscaled, so mipmaps don't matter.
constexpr int glyph_gutter = 1;   // Outside the quad, where filtering would reach a neighbour.
constexpr int cell_grid = 4;      // Cells start where texels of the first mipmaps do.
constexpr int most_art_cells = ArtCells::most_a_side;  // Each picture's map of where art shows.

struct FontSize {
  bool bold;
  int em;
};
constexpr FontSize font_sizes[] = {{false, 20}, {true, 20}, {false, 28}, {true, 28},
                                   {false, 40}, {true, 40}, {true, 64}};

// Premultiplied pixels in cairo's layout.
struct Image {
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

  std::uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

  auto surface() {
    auto* bytes = reinterpret_cast<unsigned char*>(pixels.data());
    return std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>(
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, width * 4),
        cairo_surface_destroy);
  }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

// One image to be packed, and its line of the index around the place that it gets.
struct Cell {
  Image image;
  int inset;  // Padding that the index leaves out.
  std::string owner;
  std::string before;
  std::string after;
};

class Sheet {
 public:
  explicit Sheet(const AssetFile& file) {
    GError* error = nullptr;
    handle_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(file.text.data()),
                                            file.text.size(), &error));
    if (!handle_) throw AssetError(file.path + ": " + error->message);
    gboolean has_view_box = FALSE;
    rsvg_handle_get_intrinsic_dimensions(handle_.get(), nullptr, nullptr, nullptr, nullptr,
                                         &has_view_box, &view_box_);
    if (has_view_box == FALSE) throw AssetError(file.path + ": a sheet needs a viewBox");
  }

  Image render(const PictureInfo& picture) const {
    const double width = picture.texels_across();
    const double height = picture.texels_down();
    if (std::max(width, height) > page_size - 2 * atlas_padding) {
      throw AssetError(picture.source + ": larger than an atlas page");
    }
    Image image(static_cast<int>(width) + 2 * atlas_padding,
                static_cast<int>(height) + 2 * atlas_padding);
    const auto surface = image.surface();
    cairo_t* context = cairo_create(surface.get());
    cairo_translate(context, atlas_padding, atlas_padding);
    cairo_scale(context, width / picture.box.width(), height / picture.box.height());
    cairo_translate(context, -picture.pivot.x - picture.box.left,
                    -picture.pivot.y - picture.box.top);
    GError* error = nullptr;
    rsvg_handle_render_layer(handle_.get(), context, ("#" + picture.id).c_str(), &view_box_,
                             &error);
    cairo_destroy(context);
    if (error) throw AssetError(picture.source + ": " + error->message);
    cairo_surface_flush(surface.get());
    return image;
  }

 private:
  std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle_{nullptr, g_object_unref};
  RsvgRectangle view_box_{};
};

// A tile's edge is repeated into its padding, so that filtering draws no seam. Any other picture
// fades out there, and must not have been cut off.
void finish_padding(Image& image, const PictureInfo& picture) {
  const auto inside = [](int at, int size, int margin) {
    return std::clamp(at, margin, size - 1 - margin);
  };
  bool cut_off = false;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (picture.tile) {
        image.at(x, y) =
            image.at(inside(x, image.width, atlas_padding), inside(y, image.height, atlas_padding));
      } else if (x != inside(x, image.width, atlas_padding / 2) ||
                 y != inside(y, image.height, atlas_padding / 2)) {
        cut_off = cut_off || image.at(x, y) >> 24 > 24;
        image.at(x, y) = 0;
      }
    }
  }
  if (cut_off) {
    throw AssetError(picture.source + ": '" + picture.id + "' is drawn outside its data-box");
  }
}

// The line of cells.txt that says where the picture's art shows (see ArtCells): its quad, soft edge
// and all, cut into a grid, and for each cell the most alpha of any texel in it or so near that
// filtering blends it in. A sliced or tiled picture is drawn in pieces, and keeps none.
std::string describe_art_cells(Image& image, const PictureInfo& picture) {
  if (picture.slice > 0 || picture.tile) return "";
  const double first = atlas_padding - soft_edge;
  const double across = image.width - 2 * first, down = image.height - 2 * first;
  const int columns = std::min(most_art_cells, static_cast<int>(across));
  const int rows = std::min(most_art_cells, static_cast<int>(down));
  // The texels that a cell takes in, along one side.
  const auto reach = [&](int cell, int cells, double length, int size) {
    const double from = first + length * cell / cells - soft_edge;
    const double to = first + length * (cell + 1) / cells + soft_edge;
    return std::pair{std::max(0, static_cast<int>(std::floor(from))),
                     std::min(size, static_cast<int>(std::ceil(to)))};
  };
  std::ostringstream line;
  line << "cells " << picture.name << ' ' << picture.texels_across() << ' ' << picture.texels_down()
       << ' ' << columns << ' ' << rows << ' ' << std::hex << std::setfill('0');
  for (int row = 0; row < rows; ++row) {
    const auto [top, bottom] = reach(row, rows, down, image.height);
    for (int column = 0; column < columns; ++column) {
      const auto [left, right] = reach(column, columns, across, image.width);
      std::uint32_t most = 0;
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) most = std::max(most, image.at(x, y) >> 24);
      }
      line << std::setw(2) << most;
    }
  }
  return line.str() + "\n";
}

// Adds the page's pictures to its cells, and their lines of cells.txt to `art_cells`.
void add_pictures(const std::vector<AssetFile>& files, const std::vector<PictureInfo>& pictures,
                  size_t page, std::vector<Cell>& cells, std::string& art_cells) {
  std::map<size_t, Sheet> sheets;
  std::string faults;
  for (const PictureInfo& picture : pictures) {
    if (picture.page != page_names[page]) continue;
    const AssetFile& file = files[picture.sheet];
    const Sheet& sheet = sheets.try_emplace(picture.sheet, file).first->second;
    try {
      Image image = sheet.render(picture);
      finish_padding(image, picture);
      art_cells += describe_art_cells(image, picture);
      cells.push_back({std::move(image), atlas_padding,
                       picture.name.substr(0, picture.name.find('/')),
                       "picture " + picture.name + " " + std::to_string(page), ""});
    } catch (const AssetError& error) {
      faults += std::string(error.what()) + "\n";
    }
  }
  if (!faults.empty()) throw AssetError(faults);
}

Cell bake_glyph(const stbtt_fontinfo& face, float scale, int letter) {
  int width = 0, height = 0, left = 0, top = 0, advance = 0;
  unsigned char* coverage =
      stbtt_GetCodepointBitmap(&face, scale, scale, letter, &width, &height, &left, &top);
  constexpr int margin = glyph_padding + glyph_gutter;
  Image image(width + 2 * margin, height + 2 * margin);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.at(x + margin, y + margin) = coverage[y * width + x] * 0x01010101U;
    }
  }
  stbtt_FreeBitmap(coverage, nullptr);
  stbtt_GetCodepointHMetrics(&face, letter, &advance, nullptr);
  std::ostringstream metrics;
  metrics << ' ' << left - glyph_padding << ' ' << top - glyph_padding << ' '
          << static_cast<float>(advance) * scale;
  return {std::move(image), glyph_gutter, "font", "glyph", metrics.str()};
}

void add_fonts(const std::string& folder, std::vector<Cell>& cells) {
  for (const auto& [bold, em] : font_sizes) {
    const AssetFile file = read_asset(folder + (bold ? "/Play-Bold.ttf" : "/Play-Regular.ttf"));
    stbtt_fontinfo face;
    if (stbtt_InitFont(&face, reinterpret_cast<const unsigned char*>(file.text.data()), 0) == 0) {
      throw AssetError(file.path + ": not a font");
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face, static_cast<float>(em));
    const size_t first = cells.size();
    for (char letter = Font::first_letter; letter <= Font::last_letter; ++letter) {
      cells.push_back(bake_glyph(face, scale, letter));
    }
    std::ostringstream heading;
    heading << "font " << bold << ' ' << em << ' ' << font_page << '\n';
    cells[first].before.insert(0, heading.str());
  }
}

std::string describe_usage(size_t page, const std::vector<Cell>& cells) {
  std::map<std::string, size_t> texels;
  size_t total = 0;
  for (const Cell& cell : cells) {
    texels[cell.owner] += cell.image.pixels.size();
    total += cell.image.pixels.size();
  }
  const auto percent = [](size_t count) {
    return std::to_string(count * 100 / page_size / page_size) + "%";
  };
  std::string text = std::string(page_names[page]) + " " + percent(total) + ":";
  for (const auto& [owner, count] : texels) text += " " + owner + " " + percent(count);
  return text;
}

// The cells' places in grid units on a page of this height, or nothing when they don't fit.
std::optional<std::vector<stbrp_rect>> pack(const std::vector<Cell>& cells, int height) {
  const auto units = [](double texels) { return static_cast<int>(std::ceil(texels / cell_grid)); };
  std::vector<stbrp_node> nodes(page_size / cell_grid);
  stbrp_context packer;
  stbrp_init_target(&packer, units(page_size), units(height), nodes.data(),
                    static_cast<int>(nodes.size()));
  stbrp_rect white{};  // Packed alone and first, it takes the top left corner.
  white.w = units(atlas_white_area.width());
  white.h = units(atlas_white_area.height());
  stbrp_pack_rects(&packer, &white, 1);
  std::vector<stbrp_rect> places(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    places[i].w = units(cells[i].image.width);
    places[i].h = units(cells[i].image.height);
  }
  if (!places.empty() &&
      stbrp_pack_rects(&packer, places.data(), static_cast<int>(places.size())) == 0) {
    return std::nullopt;
  }
  return places;
}

void paste(Image& from, Image& onto, int left, int top) {
  for (int y = 0; y < from.height; ++y) {
    std::copy_n(&from.at(0, y), from.width, &onto.at(left, top + y));
  }
}

// The pixels go out premultiplied, as the renderer wants them. libpng, which cairo brings along,
// packs them far tighter than stb does, and a phone has to download the result.
void write_band(Image& image, int top, const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             std::fclose);
  if (!file) throw std::runtime_error("can't write " + path);
  std::vector<png_bytep> rows(band_height);
  for (int y = 0; y < band_height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(&image.at(0, top + y));
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file.get());
  png_set_filter(png, 0, PNG_FILTER_NONE);  // Flat colours repeat better than their differences.
  png_set_IHDR(png, info, image.width, band_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_BGR, nullptr);
  png_destroy_write_struct(&png, &info);
}

// Writes the page and returns its lines of the index.
std::string write_page(size_t page, std::vector<Cell>& cells, const std::filesystem::path& folder) {
  int height = band_height;
  auto places = pack(cells, height);
  while (!places && height < page_size) places = pack(cells, height *= 2);
  if (!places) throw AssetError("the page is full: " + describe_usage(page, cells));

  Image image(page_size, height);
  Image white(static_cast<int>(atlas_white_area.width()),
              static_cast<int>(atlas_white_area.height()));
  std::fill(white.pixels.begin(), white.pixels.end(), 0xffffffff);
  paste(white, image, 0, 0);
  std::ostringstream index;
  index << "page " << image.width << ' ' << image.height << '\n';
  for (size_t i = 0; i < cells.size(); ++i) {
    auto& [cell, inset, owner, before, after] = cells[i];
    const int left = (*places)[i].x * cell_grid;
    const int top = (*places)[i].y * cell_grid;
    paste(cell, image, left, top);
    index << before << ' ' << left + inset << ' ' << top + inset << ' ' << cell.width - 2 * inset
          << ' ' << cell.height - 2 * inset << after << '\n';
  }
  for (int band = 0; band < height / band_height; ++band) {
    const std::string file = std::string(page_names[page]) + "-" + std::to_string(band) + ".png";
    write_band(image, band * band_height, folder / file);
    index << "band " << file << '\n';
  }
  return index.str();
}

void bake(const std::string& sheet_folder, const std::string& font_folder,
          const std::string& output) {
  const std::vector<AssetFile> files = read_assets(sheet_folder, ".svg");
  const std::vector<PictureInfo> pictures = read_pictures(files);
  for (const PictureInfo& picture : pictures) {
    if (std::find(page_names.begin(), page_names.end(), picture.page) == page_names.end()) {
      throw AssetError(picture.source + ": data-page must be interface, actors, worlds or screens");
    }
  }
  std::filesystem::create_directories(output);

  // Each page's lines of the index, and of cells.txt.
  std::vector<std::future<std::pair<std::string, std::string>>> entries;
  for (size_t page = 0; page < page_names.size(); ++page) {
    entries.push_back(std::async(std::launch::async, [&, page] {
      std::vector<Cell> cells;
      if (page == font_page) add_fonts(font_folder, cells);
      std::string art_cells;
      add_pictures(files, pictures, page, cells, art_cells);
      std::cout << describe_usage(page, cells) + "\n";
      return std::pair{write_page(page, cells, output), art_cells};
    }));
  }
  std::string index, art_cells;
  for (auto& page : entries) {
    auto [page_index, page_cells] = page.get();
    index += page_index;
    art_cells += page_cells;
  }
  // The index goes last: the build takes it for the sign that the bake is done.
  for (const auto& [name, text] : {std::pair{"/cells.txt", &art_cells}, {"/atlas.txt", &index}}) {
    if (!(std::ofstream(output + name) << *text << std::flush)) {
      throw std::runtime_error("can't write " + output + name);
    }
  }
}

}  // namespace
}  // namespace sortie

int main(int argc, char** argv) try {
  CLI::App app("Bakes the SVG sheets and the font into the atlas.");
  std::string sheets, fonts, output;
  app.add_option("sheets", sheets, "The folder of SVG sheets")->required();
  app.add_option("fonts", fonts, "The folder of the Play font")->required();
  app.add_option("output", output, "The folder to write the atlas to")->required();
  CLI11_PARSE(app, argc, argv);
  sortie::bake(sheets, fonts, output);
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
