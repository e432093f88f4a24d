// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/support/ntv2_writer.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/grid/grid_state.h"
#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/memory_log.h"
#include "transformer/platform/memory_settings_store.h"

namespace tesserant::test {
namespace {

using grid::GridState;
using platform::FakePrompts;
using platform::MemoryLog;
using platform::MemorySettingsStore;
using platform::MessageIcon;
using platform::PromptEvent;

// Asked after an unpadded binary file is opened.
constexpr char kObsolete[] =
    "This grid shift is in an obsolete file format and should be updated (see \"NTv2 Binary "
    "Files\" in the Online Help for more information). Do you wish to continue?";
// Asked by selectGridFile(true) before any file dialog.
constexpr char kSelectQuestion[] =
    "The Grid Shift file could not be found.  Do you wish to select a new file ?";
// Column header that readGridHeaders logs before one row per sub-grid.
constexpr char kSummaryHead[] =
    "\n >> Summary of Grid Shift File <<\n"
    "\nGrid     Parent   Min Lat      Max Lat      Min Long     Max Long     Rows  Cols \n";
// smallGrid()'s sub-grid limits in degrees. Two 60-second rows give 120"/3600 = 0.033333°, so
// -36.000000 to -35.966667. Three 60-second columns give 0.05°, so 144.000000 to 144.050000. The
// stored west-positive values are negative, hence E.
constexpr char kSmallSummaryLine[] =
    "PARENT   NONE       -36.000000   -35.966667 144.000000 E 144.050000 E    3     4\n";

// Same wiring as the overview tests: the log reports through prompts, and the state uses all
// three.
struct GridStateTest : ::testing::Test {
    TempDir dir;
    FakePrompts prompts;
    MemorySettingsStore settings;
    MemoryLog log{prompts};
    GridState state{prompts, settings, log};

    // Returns the full path; the writer's result is not checked here.
    std::string write(const std::string& name, const Ntv2Grid& grid, Ntv2Layout layout) {
        writeNtv2(dir.file(name), grid, layout);
        return dir.file(name);
    }
    // Sets only the location and format, without opening. The tests use 1 for binary and 2 for
    // ASCII.
    void useFile(const std::string& name, int format) {
        state.gridPath = dir.path();
        state.gridFileName = name;
        state.gridFormat = format;
    }
};

// An empty store yields an empty path and name and format 1. fullName() joins path and name
// directly, so the stored path keeps its trailing slash.
TEST_F(GridStateTest, SettingsAndTheirDefaults) {
    state.loadGridSettings();
    EXPECT_EQ(state.gridPath, "");
    EXPECT_EQ(state.gridFileName, "");
    EXPECT_EQ(state.gridFormat, 1);
    settings.writeString("Grid", "GridPath", "/data/grids/");
    settings.writeString("Grid", "GridFile", "demo.asc");
    settings.writeInt("Grid", "Format", 2);
    state.loadGridSettings();
    EXPECT_EQ(state.fullName(), "/data/grids/demo.asc");
    EXPECT_EQ(state.gridFormat, 2);
}

// With nothing stored, the missing-file line shows an empty name. No Yes is queued, so selection
// stops after the question and no dialog is shown.
TEST_F(GridStateTest, FirstStartWithNothingStored) {
    state.loadGridSettings();
    state.openGridFile();
    EXPECT_EQ(state.gridState, grid::kGridMissing);
    EXPECT_EQ(log.text(), "* The grid shift file:  does not exist.\n\n");
    EXPECT_FALSE(state.selectGridFile(true));
    ASSERT_EQ(prompts.events.size(), 1u);
    EXPECT_EQ(prompts.events[0].text, kSelectQuestion);
}

// A padded file is reported as the Canadian layout. The version shows its 8-character field with
// the trailing space. The busy wait is entered once and left again.
TEST_F(GridStateTest, OpensAndSummarisesAPaddedGrid) {
    write("small.gsb", smallGrid(), Ntv2Layout::Padded);
    useFile("small.gsb", 1);
    state.openGridFile();
    ASSERT_EQ(state.gridState, grid::kGridOpened);
    state.readGridHeaders();
    EXPECT_EQ(state.gridState, grid::kGridOpened);
    EXPECT_EQ(state.gridCount, 1);
    EXPECT_EQ(log.text(), "Opened grid shift file: " + dir.file("small.gsb") +
                              ".\nGrid shift file format: NTv2 binary (Canadian)\n"
                              "Grid file version     : TEST1.0 \n\n" +
                              kSummaryHead + kSmallSummaryLine + "\n\n");
    EXPECT_TRUE(prompts.events.empty());
    EXPECT_EQ(prompts.waitCount, 1);
    EXPECT_EQ(prompts.waitDepth, 0);
    // The handles share the state's table pointer rather than holding a separate table.
    auto handles = state.handles();
    EXPECT_TRUE(handles.isBinary);
    EXPECT_EQ(handles.count, 1);
    EXPECT_EQ(handles.table, state.gridTable);
}

// Answering No to the obsolete question closes the file and clears the path and name in the state,
// but leaves the stored setting untouched.
TEST_F(GridStateTest, ObsoleteLayoutQuestion) {
    write("old.gsb", smallGrid(), Ntv2Layout::Unpadded);
    settings.writeString("Grid", "GridFile", "old.gsb");
    useFile("old.gsb", 1);
    prompts.answer(false);
    state.openGridFile();
    EXPECT_EQ(prompts.events.at(0).text, kObsolete);
    EXPECT_EQ(state.gridState, grid::kGridMissing);
    EXPECT_FALSE(state.gridFile);
    EXPECT_EQ(state.gridPath, "");
    EXPECT_EQ(state.gridFileName, "");
    EXPECT_EQ(settings.readString("Grid", "GridFile", ""), "old.gsb");
    EXPECT_EQ(log.text(), "Opened grid shift file: " + dir.file("old.gsb") +
                              ".\nGrid shift file format: NTv2 binary (Australian)\n"
                              "User rejected file because it is in obsolete format.\n\n");

    // Answering Yes to the same file goes on to the version line and the summary.
    log.clear();
    useFile("old.gsb", 1);
    prompts.answer(true);
    state.openGridFile();
    state.readGridHeaders();
    EXPECT_EQ(state.gridState, grid::kGridOpened);
    EXPECT_TRUE(log.text().ends_with(std::string("Grid file version     : TEST1.0 \n\n") +
                                     kSummaryHead + kSmallSummaryLine + "\n\n"));
}

// Of the version "V2 DEMO", the ASCII header log shows only "V2".
TEST_F(GridStateTest, AsciiGrid) {
    Ntv2Grid grid = smallGrid();
    grid.version = "V2 DEMO";
    write("small.asc", grid, Ntv2Layout::Ascii);
    useFile("small.asc", 2);
    state.openGridFile();
    state.readGridHeaders();
    EXPECT_EQ(state.gridState, grid::kGridOpened);
    EXPECT_FALSE(state.handles().isBinary);
    EXPECT_EQ(log.text(), "Opened grid shift file: " + dir.file("small.asc") +
                              ".\nGrid shift file format: NTv2 ASCII\n"
                              "Grid file version     : V2\n\n" +
                              kSummaryHead + kSmallSummaryLine + "\n\n");
}

// Each invalid case logs the same report line, then a reason specific to that case.
TEST_F(GridStateTest, InvalidGrids) {
    const std::string report =
        "\n## Grid Shift file is invalid. Coordinates can't be transformed.\n\n";
    // No open file.
    state.readGridHeaders();
    EXPECT_EQ(log.text(), report + "* REASON: Grid file is invalid\n\n");
    EXPECT_EQ(prompts.events.at(0).icon, MessageIcon::Stop);

    // Bad headers: the reader's box, then the report.
    Ntv2Grid bad = smallGrid();
    // A wrong record count in the overview header makes the reader raise its own box first, so two
    // messages appear and the second is the final invalid notice.
    bad.numOrec = 12;
    write("bad.gsb", bad, Ntv2Layout::Padded);
    useFile("bad.gsb", 1);
    state.openGridFile();
    // Cleared after opening so that only the header reading is checked.
    log.clear();
    prompts.clear();
    state.readGridHeaders();
    EXPECT_EQ(state.gridState, grid::kGridInvalid);
    EXPECT_FALSE(state.gridTable);
    EXPECT_EQ(log.text(), report + "* REASON: Format of Grid Shift file format is invalid\n\n");
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[1],
              "Grid Shift file is invalid. Coordinates can't be transformed.");

    // No sub-grids.
    write("empty.gsb", Ntv2Grid{}, Ntv2Layout::Padded);
    useFile("empty.gsb", 1);
    state.openGridFile();
    log.clear();
    state.readGridHeaders();
    EXPECT_EQ(state.gridState, grid::kGridInvalid);
    EXPECT_FALSE(state.gridTable);
    EXPECT_EQ(log.text(), report + "* REASON: Grid Shift file contained no grids.\n\n");
}

// West-positive seconds that are positive print with W. 162000"/3600 = 45°, 270000"/3600 = 75°,
// 273600"/3600 = 76°, and 3600"/900" + 1 = 5 rows and columns.
TEST_F(GridStateTest, SummaryWestOfGreenwich) {
    Ntv2Grid grid;
    grid.subGrids.push_back(makeSubGrid("CANADA", "NONE", 162000, 165600, 270000, 273600, 900));
    write("w.gsb", grid, Ntv2Layout::Padded);
    useFile("w.gsb", 1);
    state.openGridFile();
    log.clear();
    state.readGridHeaders();
    EXPECT_EQ(log.text(), std::string(kSummaryHead) +
                              "CANADA   NONE        45.000000    46.000000  75.000000 W  "
                              "76.000000 W    5     5\n\n\n");
}

// Covers an accepted choice, the same file again, an unknown extension and a cancelled dialog, in
// that order, all on one state.
TEST_F(GridStateTest, SelectingFiles) {
    std::string upper = write("DEMO.GSB", nestedGrid(), Ntv2Layout::Padded);
    write("points.dat", nestedGrid(), Ntv2Layout::Padded);

    // Capital extension: binary; chosen after the question, stored without
    // asking.
    prompts.answer(true);
    prompts.chooseFile(upper);
    EXPECT_TRUE(state.selectGridFile(true));
    EXPECT_EQ(prompts.events.at(1).kind, PromptEvent::OpenFile);
    EXPECT_EQ(prompts.events[1].text, "Select Grid File");
    EXPECT_EQ(prompts.events[1].choice.filter,
              "NTv2 binary grid (*.gsb)|*.gsb|NTv2 ASCII grid (*.asc)|*.asc||");
    EXPECT_EQ(prompts.events[1].choice.defaultExtension, "gsb");
    EXPECT_EQ(prompts.events.size(), 2u);
    EXPECT_EQ(state.gridFormat, 1);
    EXPECT_EQ(state.gridPath, dir.path());
    EXPECT_EQ(state.gridFileName, "DEMO.GSB");
    EXPECT_EQ(settings.readString("Grid", "GridPath", ""), dir.path());
    EXPECT_EQ(settings.readString("Grid", "GridFile", ""), "DEMO.GSB");
    EXPECT_EQ(settings.readInt("Grid", "Format", 0), 1);
    EXPECT_TRUE(log.text().ends_with("* Grid file settings were updated in Registry.\n"));

    // The same file again: nothing changes, nothing is logged.
    auto table = state.gridTable;
    log.clear();
    prompts.chooseFile(upper);
    EXPECT_TRUE(state.selectGridFile(false));
    EXPECT_EQ(state.gridTable, table);
    EXPECT_EQ(log.text(), "");

    // An unknown extension keeps the current grid.
    prompts.clear();
    prompts.chooseFile(dir.file("points.dat"));
    EXPECT_FALSE(state.selectGridFile(false));
    EXPECT_EQ(prompts.messages(),
              std::vector<std::string>{"Invalid extension: file format unknown."});
    EXPECT_EQ(prompts.events.back().icon, MessageIcon::Exclamation);
    EXPECT_EQ(log.text(), "\n## Invalid extension: file format unknown.\n\n");
    EXPECT_EQ(state.gridTable, table);
    EXPECT_EQ(state.gridFileName, "DEMO.GSB");

    // Cancel.
    EXPECT_FALSE(state.selectGridFile(false));
}

// The dialog starts in startFolder only while gridPath is empty; otherwise it starts in gridPath.
TEST_F(GridStateTest, TheDialogStartsInTheStartFolderOnlyWhileNoGridFolderIsKnown) {
    state.startFolder = "/usr/share/tesserant/grids/";
    struct Case {
        const char* gridPath;
        const char* initialPath;
    } cases[] = {{"", "/usr/share/tesserant/grids/"}, {"/data/grids/", "/data/grids/"}};
    for (const Case& c : cases) {
        prompts.clear();
        state.gridPath = c.gridPath;
        EXPECT_FALSE(state.selectGridFile(false));
        ASSERT_EQ(prompts.events.size(), 1u);
        EXPECT_EQ(prompts.events[0].choice.initialPath, c.initialPath) << c.gridPath;
    }
}

// Choosing an ASCII file asks before making it the default. Answering No writes nothing to the
// store.
TEST_F(GridStateTest, ImportAsksBeforeMakingItTheDefault) {
    std::string ascii = write("demo.asc", nestedGrid(), Ntv2Layout::Ascii);
    prompts.chooseFile(ascii);
    prompts.answer(false);
    EXPECT_TRUE(state.selectGridFile(false));
    EXPECT_EQ(state.gridFormat, 2);
    EXPECT_EQ(prompts.events.back().text,
              "Do you wish to make " + ascii + " the default grid file?");
    EXPECT_EQ(settings.writeCount(), 0);

    // At close: asked again, stored on Yes; not asked once stored.
    prompts.answer(true);
    // At close the question is asked again. After a Yes stores the file, a later save asks nothing
    // more.
    state.saveGridSettings(true);
    EXPECT_EQ(settings.readString("Grid", "GridFile", ""), "demo.asc");
    EXPECT_EQ(settings.readInt("Grid", "Format", 0), 2);
    int questions = static_cast<int>(prompts.events.size());
    state.saveGridSettings(true);
    EXPECT_EQ(static_cast<int>(prompts.events.size()), questions);
}

// A sub-grid count that disagrees with its header leaves the state invalid, with no table and no
// settings written.
TEST_F(GridStateTest, AFailedChoiceLeavesNoGrid) {
    Ntv2Grid bad = nestedGrid();
    bad.subGrids[0].gsCount = 3;
    std::string path = write("bad.gsb", bad, Ntv2Layout::Padded);
    prompts.chooseFile(path);
    EXPECT_FALSE(state.selectGridFile(false));
    EXPECT_EQ(state.gridState, grid::kGridInvalid);
    EXPECT_FALSE(state.gridTable);
    EXPECT_EQ(settings.writeCount(), 0);
    // Choosing the same invalid file again does not claim a valid grid.
    prompts.chooseFile(path);
    EXPECT_FALSE(state.selectGridFile(false));
}

// The split is at the last '/' or '\'. The folder keeps that separator, and a bare name gives an
// empty folder.
TEST_F(GridStateTest, SplitsPathsAtEitherSeparator) {
    std::string folder, name;
    grid::splitGridPath("/data/grids/demo.gsb", folder, name);
    EXPECT_EQ(folder, "/data/grids/");
    EXPECT_EQ(name, "demo.gsb");
    grid::splitGridPath("D:\\data\\pts.gsb", folder, name);
    EXPECT_EQ(folder, "D:\\data\\");
    EXPECT_EQ(name, "pts.gsb");
    grid::splitGridPath("pts.gsb", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "pts.gsb");
}

// Export writes the other layout: unpadded binary becomes ASCII, and ASCII becomes padded binary,
// byte for byte equal to the writer's output. The default Yes accepts the obsolete question.
TEST_F(GridStateTest, ExportsToTheOtherLayout) {
    write("demo.gsb", nestedGrid(), Ntv2Layout::Unpadded);
    useFile("demo.gsb", 1);
    prompts.defaultAnswer = true;
    state.openGridFile();
    state.readGridHeaders();
    prompts.clear();
    log.clear();

    // Cancelled: nothing.
    state.exportGridFile();
    ASSERT_EQ(prompts.events.size(), 1u);
    EXPECT_EQ(prompts.events[0].kind, PromptEvent::SaveFile);
    EXPECT_EQ(prompts.events[0].text, "Select Grid Output File");
    EXPECT_EQ(prompts.events[0].choice.filter, "NTv2 ascii grid (*.asc)|*.asc||");
    EXPECT_EQ(prompts.events[0].choice.defaultExtension, "asc");

    prompts.chooseFile(dir.file("out.asc"));
    state.exportGridFile();
    EXPECT_EQ(readFileBytes(dir.file("out.asc")), ntv2Bytes(nestedGrid(), Ntv2Layout::Ascii));
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(prompts.waitDepth, 0);

    // And back: the ASCII grid exports to a padded binary file.
    useFile("out.asc", 2);
    state.openGridFile();
    state.readGridHeaders();
    prompts.clear();
    prompts.chooseFile(dir.file("back.gsb"));
    state.exportGridFile();
    EXPECT_EQ(prompts.events[0].choice.filter, "NTv2 binary grid (*.gsb)|*.gsb||");
    EXPECT_EQ(prompts.events[0].choice.defaultExtension, "gsb");
    EXPECT_EQ(readFileBytes(dir.file("back.gsb")), ntv2Bytes(nestedGrid(), Ntv2Layout::Padded));

    // Over the grid itself, or into a folder that does not exist: refused.
    log.clear();
    prompts.chooseFile(dir.file("out.asc"));
    state.exportGridFile();
    prompts.chooseFile(dir.file("missing/x.gsb"));
    state.exportGridFile();
    EXPECT_EQ(log.text(),
              "\n## Could not open output file.\n\n\n## Could not open output file.\n\n");
    EXPECT_EQ(readFileBytes(dir.file("out.asc")), ntv2Bytes(nestedGrid(), Ntv2Layout::Ascii));
}

// A grid with no sub-grids fails conversion, but the output file is left holding the ASCII form of
// an empty grid.
TEST_F(GridStateTest, ExportOfAGridWithoutSubGridsFails) {
    write("empty.gsb", Ntv2Grid{}, Ntv2Layout::Padded);
    useFile("empty.gsb", 1);
    state.openGridFile();
    state.readGridHeaders();
    log.clear();
    prompts.chooseFile(dir.file("empty.asc"));
    state.exportGridFile();
    EXPECT_EQ(log.text(), "\n## File conversion failed.\n\n");
    EXPECT_EQ(readFileBytes(dir.file("empty.asc")), ntv2Bytes(Ntv2Grid{}, Ntv2Layout::Ascii));

    // A converter's message follows the report.
    Ntv2Grid many;
    for (int i = 0; i < 1000; ++i)
        many.subGrids.push_back(makeSubGrid("G", "NONE", 0, 60, 0, 60, 60));
    write("many.gsb", many, Ntv2Layout::Padded);
    useFile("many.gsb", 1);
    state.openGridFile();
    log.clear();
    prompts.chooseFile(dir.file("many.asc"));
    state.exportGridFile();
    EXPECT_EQ(log.text(),
              "\n## File conversion failed.\n\n"
              "**\nGrid file contains more than 999 sub files.\nFile is probably corrupt.\n**\n");
}

}  // namespace
}  // namespace tesserant::test
