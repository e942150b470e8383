// Writes toolkit's grapheme property table from the Unicode Character Database:
//   unicode_tables <GraphemeBreakProperty.txt> <emoji-data.txt> <output.cpp>
#include <exception>
#include <fstream>
#include <iostream>

#include "grapheme_table.h"
#include "property_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: unicode_tables <GraphemeBreakProperty.txt> <emoji-data.txt> <output>\n";
    return 2;
  }
  try {
    const std::filesystem::path breakFile = argv[1];
    const std::filesystem::path emojiFile = argv[2];
    const std::filesystem::path output = argv[3];
    // Both input files are opened here for their first lines and again by readPropertyFile for
    // their ranges.
    const auto provenance = unicode_tables::readTitle(breakFile) + ", Extended_Pictographic of " +
                            unicode_tables::readTitle(emojiFile);
    const auto source = unicode_tables::generateGraphemeTable(
        unicode_tables::readPropertyFile(breakFile), unicode_tables::readPropertyFile(emojiFile),
        provenance);
    // Binary mode writes the generated line breaks unchanged on every platform; trunc replaces any
    // older table.
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << source;
    // A stream that failed to open or to write leaves flush false, so either case exits with 1.
    if (!file.flush()) {
      std::cerr << "unicode_tables: cannot write " << output.string() << "\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "unicode_tables: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
