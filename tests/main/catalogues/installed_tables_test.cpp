// Checks over the section tables installed with the system: they load, keep
// within every reader's capacity and keep the row order the calculation
// programs rely on (they adopt the first row in file order that passes).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/catalogues/catalogue_lists.h"
#include "main/catalogues/catalogues.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// The KPZ_SOURCE_DIR macro must be defined by the build as a string. Both the loaders under test
// and the line readers below take their files from this one folder, so they see the same bytes.
const std::filesystem::path kData = std::filesystem::path(KPZ_SOURCE_DIR) / "data";

// An unreadable table is recorded as a failure but does not stop the test: the caller goes on with
// an empty vector. Tests that index the first line therefore assert first that there is one.
std::vector<std::string> lines_of(const std::string& name)
{
    auto lines = read_text_lines(kData / name);
    EXPECT_TRUE(lines.has_value()) << name;
    return lines.value_or(std::vector<std::string>{});
}

// Runs of blanks count as one separator and leading blanks give no token, so "  200   90" yields
// "200" and "90". Column positions play no part here.
std::vector<std::string> blank_tokens(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// A plain split at commas that knows nothing of quotes: 1,"A",5 gives three cells and the second
// keeps its quotes. A comma inside a name would add a cell, which the callers' checks of the cell
// count would report.
std::vector<std::string> csv_cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    return cells;
}

// A table that is missing from this list gets no check of its encoding, line ends or line length,
// so a new table has to be added here.
const char* const kAllTables[] = {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "YAITA.C01",
                                  "YAITA.C02", "HROKS.DAT", "TIRDD.DAT", "TIBL.DAT",  "TIKBL.DAT", "TIROP.DAT"};

TEST(InstalledTables, AreCp932WithCrLfAndShortLines)
{
    for (const char* name : kAllTables) {
        const auto bytes = read_file_bytes(kData / name);
        ASSERT_TRUE(bytes.has_value()) << name;
        // An empty file must stop here, because size() - 2 in the check of the last line end would
        // wrap around to a huge position.
        ASSERT_FALSE(bytes->empty()) << name;
        EXPECT_TRUE(from_cp932(*bytes).has_value()) << name;
        EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n") << name << ": the last line needs its line end";
        std::size_t start = 0;
        int line_no = 0;
        while (start < bytes->size()) {
            const std::size_t end = bytes->find('\n', start);
            ++line_no;
            // This has to be fatal: without a line feed end is npos, start would become npos + 1 =
            // 0 and the loop would begin again at the top of the file for ever.
            ASSERT_NE(end, std::string::npos) << name;
            // Guarantees that end - 1 still lies inside this line, so the byte looked at for the
            // carriage return is not the line feed of the line before.
            ASSERT_GT(end, start) << name << " line " << line_no;
            EXPECT_EQ((*bytes)[end - 1], '\r') << name << " line " << line_no;
            // The calculation programs count rows with 127-byte line reads.
            EXPECT_LT(end - start, 127u) << name << " line " << line_no;
            // A line of blanks alone passes the length checks above, so it is looked for
            // separately; the carriage return counts as blank here.
            EXPECT_NE(bytes->substr(start, end - start).find_first_not_of(" \t\r"), std::string::npos)
                << name << " line " << line_no << " is blank";
            start = end + 1;
        }
    }
}

struct SteelRow {
    std::string file;
    int number;
    // Index 0 is cell 1. As the tests below use them: 0 is Z, 1 to 5 the corrosion coefficients, 6
    // the height, 7 I, 8 the smallest Z, 9 the largest t1, 10 the width and 11 the area.
    std::vector<double> cells;  // numeric cells 1..12 as the engines count them
};

// The steel rows as the calculation programs read them: numeric cells apart from the quoted name.
std::vector<SteelRow> steel_rows()
{
    std::vector<SteelRow> rows;
    // The files are read in the order D01 to D05, and the rows must come out in the order of the
    // loaded catalogue, since the load test compares the two index by index.
    for (int f = 1; f <= 5; ++f) {
        const std::string file = "YAITA.D0" + std::to_string(f);
        for (const std::string& line : lines_of(file)) {
            if (line.front() == '#') continue;
            const auto cells = csv_cells(line);
            EXPECT_EQ(cells.size(), 14u) << file << ": " << line;
            // A row with another number of cells is reported and dropped, so the rows returned all
            // hold twelve numbers and the tests may index cells[0] to cells[11] without a check of
            // their own.
            if (cells.size() != 14) continue;
            EXPECT_EQ(cells[1].front(), '"') << line;
            SteelRow row{file, std::stoi(cells[0]), {}};
            for (std::size_t c = 2; c < cells.size(); ++c) {
                EXPECT_LE(cells[c].size(), 10u) << "numeric cells hold 10 characters: " << line;
                row.cells.push_back(std::stod(cells[c]));
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The tables are parsed twice, by the loader and by steel_rows(), and the results compared entry
// by entry. The doubles are compared exactly, so the loader has to arrive at the same value as
// std::stod does.
TEST(InstalledTables, SteelSheetPilesLoadAndFitEveryReader)
{
    SheetPileCatalogue catalogue;
    const CatalogueLoad load = load_steel_sheet_piles(kData, catalogue);
    ASSERT_TRUE(load.ok) << load.message;
    const auto rows = steel_rows();
    EXPECT_EQ(catalogue.count, static_cast<int>(rows.size()));

    std::map<std::string, int> per_file;
    std::set<int> numbers;
    for (std::size_t e = 0; e < rows.size(); ++e) {
        const SteelRow& row = rows[e];
        ++per_file[row.file];
        // The set spans all five files, so a number used in YAITA.D01 may not come back in
        // YAITA.D04 either.
        EXPECT_TRUE(numbers.insert(row.number).second) << "number " << row.number << " twice";
        EXPECT_GT(row.number, 0);
        EXPECT_EQ(catalogue.number[e], row.number);
        EXPECT_EQ(catalogue.z[e], row.cells[0]);
        EXPECT_EQ(catalogue.i[e], row.cells[7]);
        EXPECT_EQ(catalogue.width[e], row.cells[10]);
        EXPECT_EQ(catalogue.area[e], row.cells[11]);
    }
    // The limit applies to each file by itself, not to the sum over the five.
    for (const auto& [file, count] : per_file) EXPECT_LE(count, kSteelTableRowLimit) << file;
    // A file gets an entry in the map only when it yields a row, so a size of 5 means that none of
    // them is empty.
    EXPECT_EQ(per_file.size(), 5u) << "every steel table holds sections";
}

TEST(InstalledTables, SteelRowsRiseInStrengthAndTheirCorrosionValuesAreConsistent)
{
    const auto rows = steel_rows();
    for (std::size_t e = 0; e < rows.size(); ++e) {
        const SteelRow& row = rows[e];
        const double z = row.cells[0], h = row.cells[6], i = row.cells[7];
        const double z_min = row.cells[8], t1_max = row.cells[9];
        // Only neighbours within one file are compared; Z may fall again where the next table
        // begins. Equal values fail too.
        if (e > 0 && rows[e - 1].file == row.file) {
            EXPECT_GT(z, rows[e - 1].cells[0]) << row.number;
        }
        // The five coefficients grow with t2/t1 as (1 + t2/t1) for a uniformly thinned plate.
        const double k0 = row.cells[1];
        // With k0 = 80 the five cells should read 80, 100, 120, 140 and 160, for t2/t1 = 0, 0.25,
        // 0.5, 0.75 and 1.
        for (int u = 0; u < 5; ++u) EXPECT_NEAR(row.cells[1 + u], k0 * (1 + 0.25 * u), 0.02) << row.number;
        // k0 = Z0 / t and t1_max = t / 2: the range ends where half the plate is left.
        const double t = z / k0;
        // Worked through with Z = 800 and k0 = 80: t = 10, so t1_max = 5 and z_min = 400, and the
        // straight-line loss 800 - 80 * 5 gives 400 again. The tolerance of 0.051 lets a t1_max
        // rounded to one decimal pass.
        EXPECT_NEAR(t1_max, t / 2, 0.051) << row.number;
        EXPECT_NEAR(z_min, z / 2, 0.5) << row.number;
        EXPECT_NEAR(z - k0 * t1_max, z_min, 0.01 * z) << row.number;
        // The height value is I/Z, the distance to the outer fibre, except for the
        // numbers whose height the engines halve (Z and hat types: the whole height).
        const bool halved = (row.number >= 11 && row.number <= 14) || (row.number >= 18 && row.number <= 21);
        const double fibre = halved ? h / 2 : h;
        // The factor 10 brings I/Z to the unit of the height: I = 8740 and Z = 874 give 100.
        EXPECT_NEAR(i / z * 10, fibre, 0.04 * fibre) << row.number;
    }
}

// Pins the numbers that the height rule in the test above depends on. Comparing whole sets catches
// a missing number as well as an extra one, so adding a section to D03 or D05 means changing both
// tests.
TEST(InstalledTables, SteelFamiliesAreWhereTheEnginesLookForThem)
{
    std::map<std::string, std::set<int>> numbers;
    for (const SteelRow& row : steel_rows()) numbers[row.file].insert(row.number);
    EXPECT_EQ(numbers["YAITA.D03"], (std::set<int>{11, 12, 13, 14}));  // Z type
    EXPECT_EQ(numbers["YAITA.D05"], (std::set<int>{18, 19, 20, 21}));  // hat type
    // The upper range is open, so numbers above 21 are refused in these three files as well, while
    // 15 to 17 are allowed.
    for (const char* file : {"YAITA.D01", "YAITA.D02", "YAITA.D04"})
        for (int number : numbers[file]) EXPECT_FALSE((number >= 11 && number <= 14) || number >= 18) << number;
}

TEST(InstalledTables, PcSheetPilesLoadInAscendingCrackingMoment)
{
    SheetPileCatalogue catalogue;
    const CatalogueLoad load = load_pc_sheet_piles(kData, catalogue);
    ASSERT_TRUE(load.ok) << load.message;
    ASSERT_GT(catalogue.count, 0);
    std::set<int> numbers;
    // Runs on across both files, because the catalogue holds the rows of YAITA.C01 followed
    // directly by those of YAITA.C02.
    int records = 0;
    for (const char* file : {"YAITA.C01", "YAITA.C02"}) {
        // Starts again for each file, so the order is required within a file only; starting at 0
        // also makes the first cracking moment of each file positive.
        double previous = 0;
        for (const std::string& line : lines_of(file)) {
            // rfind with position 0 is a test for "starts with": comment lines and the lines
            // opening with a quoted L or W hold no section.
            if (line.front() == '#' || line.rfind("\"L\"", 0) == 0 || line.rfind("\"W\"", 0) == 0) continue;
            const auto cells = csv_cells(line);
            ASSERT_EQ(cells.size(), 9u) << line;
            const double cracking = std::stod(cells[3]);
            EXPECT_GT(cracking, previous) << line;
            previous = cracking;
            EXPECT_EQ(catalogue.cracking_moment[records], cracking);
            EXPECT_TRUE(numbers.insert(std::stoi(cells[0])).second) << line;
            ++records;
        }
    }
    EXPECT_EQ(catalogue.count, records);
}

TEST(InstalledTables, WalesReadTheSameByColumnsAndByTokens)
{
    HroksCatalogueRecord catalogue;
    const CatalogueLoad load = load_wales(kData, catalogue);
    ASSERT_TRUE(load.ok) << load.message;
    // The anchorage engine skips "$" lines, takes the count and six blank-separated numbers per row.
    std::vector<std::string> data;
    for (const std::string& line : lines_of("HROKS.DAT"))
        if (line.front() != '$') data.push_back(line);
    ASSERT_FALSE(data.empty());
    // The first line that is not a comment carries the count. The rows then sit at data[1] to
    // data[count], the same indices as in the catalogue, whose entries also start at 1.
    const int count = std::stoi(blank_tokens(data[0]).at(0));
    EXPECT_EQ(catalogue.count, count);
    EXPECT_LE(count, 30) << "the engine tries at most 30 wales, user wales included";
    // Fatal, because the loop below indexes data by the count the file states, not by the lines it
    // has.
    ASSERT_EQ(static_cast<int>(data.size()), count + 1);
    for (int e = 1; e <= count; ++e) {
        const auto tokens = blank_tokens(data[e]);
        ASSERT_EQ(tokens.size(), 6u) << data[e];
        for (int c = 0; c < 6; ++c) EXPECT_EQ(catalogue.props[e][c], std::stod(tokens[c])) << data[e];
        // Ascending section modulus: user wales are merged in by it.
        if (e > 1) {
            EXPECT_GT(catalogue.props[e][5], catalogue.props[e - 1][5]);
        }
        // The channel formula of the engine's corrosion step gives back the table's Z.
        const double h = catalogue.props[e][0] / 10, b = catalogue.props[e][1] / 10;
        const double t1 = catalogue.props[e][2] / 10, t2 = catalogue.props[e][3] / 10;
        // Outer rectangle less the hollow beside the web, divided by half the height. A channel of
        // 200 x 90 x 8 x 13.5 gives h = 20, b = 9, t1 = 0.8, t2 = 1.35 and (72000 - 42457) / 6 /
        // 20 = 246.2. Fillets are not in the formula; the check allows 4 %.
        const double z = (h * h * h * b - std::pow(h - 2 * t2, 3) * (b - t1)) / 6 / h;
        EXPECT_NEAR(z, catalogue.props[e][5], 0.04 * catalogue.props[e][5]) << data[e];
    }
}

TEST(InstalledTables, TieMembersLoadInAscendingStrength)
{
    for (int kind = 1; kind <= 4; ++kind) {
        const std::string file(tie_table_name(kind));
        TieList list;
        const CatalogueLoad load = load_tie_members(kData, kind, list);
        ASSERT_TRUE(load.ok) << load.message;
        std::vector<std::string> data;
        for (const std::string& line : lines_of(file))
            if (line.front() != '$') data.push_back(line);
        ASSERT_FALSE(data.empty()) << file;
        const int count = std::stoi(blank_tokens(data[0]).at(0));
        EXPECT_EQ(list.count, count) << file;
        EXPECT_LE(count, kListCapacity) << file;
        ASSERT_EQ(static_cast<int>(data.size()), count + 1) << file;
        double previous = 0;
        for (int e = 1; e <= count; ++e) {
            const auto tokens = blank_tokens(data[e]);
            ASSERT_GE(tokens.size(), 2u) << data[e];
            // Rods are tried by nominal diameter (token 2), the others by breaking load (token 2).
            const double value = std::stod(tokens[1]);
            // Strictly rising, so two members of equal strength in one table fail, as does a first
            // value of 0.
            EXPECT_GT(value, previous) << file << ": " << data[e];
            previous = value;
            if (kind == 1) {
                // The name is filled to 32 characters, with φ counted as one: for a diameter of 25
                // that is 4 blanks, φ, 2 digits and 25 blanks.
                EXPECT_EQ(list.names[e], "    φ" + tokens[1] + std::string(32 - 5 - tokens[1].size(), ' '));
            } else {
                EXPECT_LE(tokens[0].size(), 7u) << "the list shows 7 characters: " << data[e];
                // A name of 7 characters gives 4 + 7 + 21 = 32.
                EXPECT_EQ(list.names[e], "    " + tokens[0] + std::string(32 - 4 - tokens[0].size(), ' '));
            }
        }
    }
}

TEST(InstalledTables, ListFillsShowEveryInstalledRow)
{
    SheetPileCatalogue steel, pc;
    HroksCatalogueRecord wales;
    ASSERT_TRUE(load_steel_sheet_piles(kData, steel).ok);
    ASSERT_TRUE(load_pc_sheet_piles(kData, pc).ok);
    ASSERT_TRUE(load_wales(kData, wales).ok);
    for (const SheetPileCatalogue* catalogue : {&steel, &pc}) {
        const auto rows = sheet_pile_list_rows(*catalogue);
        // Sheet pile lists hold one row per section, from index 0. The wale and tie lists further
        // down have an extra row at index 0, hence their count + 1.
        ASSERT_EQ(static_cast<int>(rows.size()), catalogue->count);
        for (int e = 0; e < catalogue->count; ++e) {
            const std::string bytes = to_cp932(rows[e]).value_or("");
            ASSERT_EQ(bytes.size(), 53u) << rows[e];
            EXPECT_NE(bytes.substr(0, 25).find_first_not_of(' '), std::string::npos) << "name fits 25 bytes";
            // The value is read back from the text and compared exactly, so a list that rounds or
            // cuts an installed value fails.
            EXPECT_EQ(std::stod(bytes.substr(25, 10)), catalogue->i[e]) << rows[e];
            EXPECT_EQ(std::stod(bytes.substr(35, 18)), catalogue->z[e]) << rows[e];
            EXPECT_NE(bytes[34], ' ') << "I is right-aligned: " << rows[e];
            EXPECT_NE(bytes[52], ' ') << "Z is right-aligned: " << rows[e];
        }
    }
    const auto wale_rows = hroks_list_rows(wales);
    ASSERT_EQ(static_cast<int>(wale_rows.size()), wales.count + 1);
    for (int e = 1; e <= wales.count; ++e) EXPECT_EQ(wale_rows[e].size(), 60u) << wale_rows[e];
    for (int kind = 1; kind <= 4; ++kind) {
        TieList list;
        ASSERT_TRUE(load_tie_members(kData, kind, list).ok);
        const auto rows = tie_list_rows(list);
        EXPECT_EQ(static_cast<int>(rows.size()), list.count + 1);
        EXPECT_EQ(rows[0], "    全選択");
    }
}

}  // namespace
}  // namespace kpz
