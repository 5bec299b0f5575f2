/*
 * Checks how the sheet pile, wale and tie catalogues become rows of list text, and how a single
 * number is written. The list tests fill a catalogue in memory, pass it to its row builder, and
 * count the rows or compare them with strings worked out by hand. Texts are compared as CP932,
 * where a kanji takes two bytes, so a column padded by characters would come out too wide. Sheet
 * piles are stored from index 0, wales and ties from index 1.
 */
#include "main/catalogues/catalogue_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textio.h"

namespace kpz {
namespace {

// Rows as CP932 bytes, the unit in which the list columns are counted.
std::vector<std::string> cp932_rows(const std::vector<std::string>& rows)
{
    std::vector<std::string> bytes;
    // A row that cannot be converted becomes a marker text, so it shows as a mismatch instead of
    // dropping out and shifting the rows after it.
    for (const std::string& row : rows) bytes.push_back(to_cp932(row).value_or("<not CP932>"));
    return bytes;
}

std::string blanks(int n) { return std::string(n, ' '); }

TEST(SheetPileList, ColumnsOfTwentyFiveTenAndEighteenBytes)
{
    SheetPileCatalogue catalogue;
    catalogue.count = 4;
    // Number 0 keeps entry 1 out of the list, so four entries give three rows.
    catalogue.number = {2, 0, 5, 3};
    catalogue.entries[0] = "SP-Ⅲ" + blanks(27);
    catalogue.i[0] = 16800;
    catalogue.z[0] = 1340;
    catalogue.entries[1] = "not shown";
    catalogue.entries[2] = "鋼矢板" + std::string(20, 'X');  // 26 bytes: does not fit
    catalogue.i[2] = 1234.5;
    catalogue.z[2] = 0.25;
    catalogue.entries[3] = "USER";
    catalogue.user_added[3] = 1;
    catalogue.i[3] = 1e6;
    catalogue.z[3] = 123456789.125;

    const std::vector<std::string> expected{
        "SP-\x87V" + blanks(20) + blanks(5) + "16800" + blanks(14) + "1340",
        blanks(25) + blanks(4) + "1234.5" + blanks(14) + "0.25",
        "USER" + blanks(21) + blanks(3) + "1000000" + blanks(5) + "123456789.125",
    };
    EXPECT_EQ(cp932_rows(sheet_pile_list_rows(catalogue)), expected);
}

TEST(SheetPileList, EmptyCatalogueHasNoRows)
{
    EXPECT_TRUE(sheet_pile_list_rows(SheetPileCatalogue{}).empty());
}

TEST(WaleList, SelectAllRowThenInstalledAndUserRows)
{
    HroksCatalogueRecord catalogue;
    catalogue.count = 2;
    catalogue.props[1] = {150, 75, 6.5, 10, 861, 115};
    catalogue.names[2] = "自社腹起し";
    catalogue.user_added[2] = 1;
    catalogue.number[2] = 1;
    // Halves round up: 12345.25 is exact in binary and must show as 12345.3, where rounding to
    // even would give 12345.2.
    catalogue.props[2] = {0, 0, 0, 0, 12345.25, 987.75};

    const std::vector<std::string> expected{
        blanks(27) + "\x91S \x91I \x91\xf0",
        "     150.0      75.0       6.5      10.0     861.0     115.0",
        "\x8e\xa9\x8e\xd0\x95\xa0\x8bN\x82\xb5" + blanks(30) + "   12345.3     987.8",
    };
    EXPECT_EQ(cp932_rows(hroks_list_rows(catalogue)), expected);
}

TEST(WaleList, UserNameTooWideForItsColumnShowsBlanks)
{
    HroksCatalogueRecord catalogue;
    catalogue.count = 1;
    catalogue.user_added[1] = 1;
    // The name column holds 40 bytes. A name of 41 is blanked rather than cut, and the values
    // still show.
    catalogue.names[1] = std::string(41, 'N');
    catalogue.props[1] = {0, 0, 0, 0, 100, 10};
    const auto rows = hroks_list_rows(catalogue);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], blanks(40) + "     100.0      10.0");
}

TEST(WaleList, EmptyCatalogueStillHasTheSelectAllRow)
{
    EXPECT_EQ(hroks_list_rows(HroksCatalogueRecord{}).size(), 1u);
}

TEST(TieListRows, SelectAllRowThenTheDisplayTexts)
{
    TieList list;
    list.count = 2;
    list.names[1] = "    φ25" + blanks(25);
    list.names[2] = "    φ28" + blanks(25);
    // The literals are split before 25 and 28 because a hex escape would swallow the digits that
    // follow it.
    const std::vector<std::string> expected{
        "    \x91S\x91I\x91\xf0",
        "    \x83\xd3" "25" + blanks(25),
        "    \x83\xd3" "28" + blanks(25),
    };
    EXPECT_EQ(cp932_rows(tie_list_rows(list)), expected);
    EXPECT_EQ(tie_list_rows(TieList{}).size(), 1u);
}

TEST(GeneralNumber, AsManyDigitsAsNeeded)
{
    struct Case {
        double value;
        const char* text;
    };
    // The sum 0.1 + 0.2 is slightly above 0.3 in binary and must not show its tail; 1234567 must
    // not turn into exponent form.
    const Case cases[] = {{16800, "16800"}, {0, "0"}, {0.5, "0.5"}, {1340.25, "1340.25"},
                          {-2.5, "-2.5"},   {0.1 + 0.2, "0.3"}, {1234567, "1234567"}};
    for (const Case& c : cases) EXPECT_EQ(general_number(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kpz
