/*
 * Keeps the table that ties a sheet to its file stem and answers lookups in it.
 */
#include "tools/artgen/Frame.h"

namespace artgen {

const std::vector<SheetInfo>& allSheets() {
  static const std::vector<SheetInfo> sheets = {
      {Sheet::Map, "sheet_map-0001-default"},
      {Sheet::MapI1, "sheet_map_i-0001-default"},
      {Sheet::MapI2, "sheet_map_i-0002-default"},
      {Sheet::B0, "sheet_b_0"},
      {Sheet::B1, "sheet_b_1"},
      {Sheet::CrossPromo, "sheet_crosspromo-0001-default"},
  };
  return sheets;
}

const char* sheetName(Sheet sheet) {
  for (const auto& s : allSheets()) {
    if (s.sheet == sheet) return s.name;
  }
  // Reached for Sheet::File, which has no row in the table.
  return "";
}

}  // namespace artgen
