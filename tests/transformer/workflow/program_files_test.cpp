// SPDX-License-Identifier: MIT
#include "transformer/workflow/program_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/transformer/workflow/workflow_helpers.h"
#include "transformer/platform/fake_text_viewer.h"

namespace tesserant::test {
namespace {

using tesserant::platform::MessageIcon;

// The split falls after whichever of '/' or '\' comes last, and the directory keeps that
// separator. In "/srv/a\b.dat" the backslash is later, so the name is "b.dat". A path with no
// separator gives an empty directory, and one ending in a separator gives an empty name.
TEST(SplitPath, AtTheLastSlashOrBackslash) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] = {
        {"D:\\data\\pts.csv", "D:\\data\\", "pts.csv"},
        {"/home/survey/pts.csv", "/home/survey/", "pts.csv"},
        {"pts.csv", "", "pts.csv"},
        {"/srv/a\\b.dat", "/srv/a\\", "b.dat"},
        {"/srv/", "/srv/", ""},
    };
    for (const Case& c : cases) {
        std::string directory, name;
        splitPath(c.path, directory, name);
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(ShortenPath, KeepsTheWholeFileName) {
    std::string forty = "/home/surveyor/projects/2026/a/pts8.csv";  // 39 characters
    forty = "/" + forty;
    ASSERT_EQ(forty.size(), 40u);
    // The 40 characters are more than maxLength 30, so the result keeps the first 10 characters,
    // then "..", then the last 15 (substr(25) of 40). The file name fits in those 15.
    EXPECT_EQ(shortenPath(forty, 30, 10, 15), forty.substr(0, 10) + ".." + forty.substr(25));
    // After pop_back the name is 20 'n's, which is longer than keepRight 15. The tail then grows
    // to 21 characters, so it holds the whole name and the slash before it.
    std::string longName = "/home/s/projects/x/" + std::string(20, 'n') + "a";
    longName.pop_back();
    ASSERT_EQ(longName.size(), 39u);
    EXPECT_EQ(shortenPath(longName, 30, 10, 15),
              longName.substr(0, 10) + ".." + longName.substr(longName.size() - 21));
    // Longer than maxLength but shorter than keepLeft + keepRight + 2.
    EXPECT_EQ(shortenPath("/a/b/cdefghijklmnopqrstuvwxyz", 20, 10, 20),
              "/a/b/cdefghijklmnopqrstuvwxyz");
    // A path within maxLength comes back unchanged.
    EXPECT_EQ(shortenPath("/short.dat", 30, 10, 15), "/short.dat");
}

// ctime layout: the day of the month is padded to two digits ("04") and the text ends with a line
// end. Going back ten days of 86400 s moves Mon 14 to Fri 04.
TEST(CtimeText, ClassicFormWithItsLineEnd) {
    EXPECT_EQ(ctimeText(fixedTime()), "Mon Dec 14 09:15:02 2026\n");
    EXPECT_EQ(ctimeText(fixedTime() - 10 * 86400), "Fri Dec 04 09:15:02 2026\n");
}

// Each test gets a fresh temporary folder, prompts that record each message box, and a viewer that
// records each path it is shown.
class ProgramFilesTest : public ::testing::Test {
  protected:
    tesserant::test::TempDir dir;
    tesserant::platform::FakePrompts prompts;
    tesserant::platform::FakeTextViewer viewer;
    // The lambdas give ProgramFiles this value as its clock, so every banner carries the same
    // fixed time.
    std::time_t time = fixedTime();
};

// createLog writes the banner. appendToLog adds text as it is. reportAndLog both shows a message
// box and adds the text as a "## " block set off by blank lines.
TEST_F(ProgramFilesTest, LogBannerAndAppends) {
    ProgramFiles files(prompts, viewer, dir.path(), "", [this] { return time; });
    ASSERT_TRUE(files.createLog());
    EXPECT_EQ(files.logPath(), dir.file("Tesserant.log"));
    files.appendToLog("* Grid file settings were updated in Registry.\n");
    files.reportAndLog("Could not open input file: x", MessageIcon::Exclamation);
    // Within one run recreateLog keeps what is already written. The expected bytes still hold the
    // line from before it, and "after" survives the second call.
    ASSERT_TRUE(files.recreateLog());
    files.appendToLog("after\n");
    ASSERT_TRUE(files.recreateLog());
    // The expected log is the banner, 66 dashes, three line ends, then each entry in the order it
    // was written.
    EXPECT_EQ(tesserant::test::readFileBytes(files.logPath()),
              "\nTesserant: AGD <<-->> GDA94 Coordinate Transformation Program\n\n"
              "Version 2.02 (18/10/01)\n"
              "\nLog file created: Mon Dec 14 09:15:02 2026\n\n" +
                  std::string(66, '-') +
                  "\n\n\n"
                  "* Grid file settings were updated in Registry.\n"
                  "\n## Could not open input file: x\n\n"
                  "after\n");
    // Only reportAndLog raises a box; appendToLog and recreateLog add none.
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{"Could not open input file: x"});

    // A second start replaces the first run's log.
    ProgramFiles again(prompts, viewer, dir.path(), "", [this] { return time; });
    // createLog on a new object over the same folder starts the file over, so nothing from the
    // first run remains.
    ASSERT_TRUE(again.createLog());
    ASSERT_TRUE(again.recreateLog());
    EXPECT_EQ(tesserant::test::readFileBytes(files.logPath()).find("after"), std::string::npos);
}

// The 35-character column heading x is written once for input and once for output. The 36 dashes
// before '+' cover the input heading and the space before '|'.
TEST_F(ProgramFilesTest, DefaultOutputHeader) {
    ProgramFiles files(prompts, viewer, dir.path(), "", [this] { return time; });
    ASSERT_TRUE(files.createDefaultOutput());
    files.defaultOutput() << "line\n";
    // Without the flush the line could still sit in the stream's buffer when the file is read.
    files.defaultOutput().flush();
    std::string x = "Datum   Lat / East   Long / North  ";
    EXPECT_EQ(tesserant::test::readFileBytes(dir.file("Tesserant.out")),
              "\nTesserant: AGD <<-->> GDA94 Coordinate Transformation Program\n\n"
              "\nDefault interactive output file created: Mon Dec 14 09:15:02 2026\n\n\n"
              "                   Input            |                Output\n" +
                  x + " | " + x + "Zone Accuracy m.\n" + std::string(36, '-') + "+" +
                  std::string(51, '-') + "\nline\n");
}

// The "missing/" folder does not exist, so it cannot be written. Both files then move to the user
// folder, and only the log says where, with no message box.
TEST_F(ProgramFilesTest, UnwritableFolderMovesBothFilesToTheUserFolderAndSaysWhere) {
    tesserant::test::TempDir user;
    ProgramFiles files(prompts, viewer, dir.file("missing/"), user.path(), [this] { return time; });
    ASSERT_TRUE(files.createLog());
    ASSERT_TRUE(files.createDefaultOutput());
    EXPECT_EQ(files.logPath(), user.file("Tesserant.log"));
    EXPECT_EQ(files.defaultOutputPath(), user.file("Tesserant.out"));
    // The log is read after recreateLog. It should hold the note on each file's folder.
    ASSERT_TRUE(files.recreateLog());
    std::string log = tesserant::test::readFileBytes(files.logPath());
    EXPECT_NE(log.find("* The program's folder " + dir.file("missing/") +
                       " cannot be written: Tesserant.log is in " + user.path() + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Tesserant.out is in " + user.path()), std::string::npos);
    EXPECT_TRUE(prompts.events.empty());
}

// A folder laid out as an installed program's: <prefix>/bin/ beside
// <prefix>/share/tesserant/.
std::string makeInstalledLayout(const TempDir& prefix) {
    ::mkdir(prefix.file("bin").c_str(), 0755);
    ::mkdir(prefix.file("share").c_str(), 0755);
    ::mkdir(prefix.file("share/tesserant").c_str(), 0755);
    // The bin folder is returned with its trailing slash, the same form as the other program
    // folders here.
    return prefix.file("bin/");
}

// An empty text means the folder can be used. Otherwise the text names the reason. The system
// program folders count as installed, and so does any bin that has share/tesserant beside it.
TEST(ProgramFolderRefusal, OnlyTheUsersOwnWorkingFolder) {
    tesserant::test::TempDir own, installed, other;
    const std::string bin = makeInstalledLayout(installed);
    struct Case {
        std::string folder;
        const char* refusal;
    };
    std::vector<Case> cases = {
        {own.path(), ""},
        {own.file("missing/"), "cannot be written"},
        {"/usr/bin/", "holds an installed program"},
        {"/usr/local/bin/", "holds an installed program"},
        {"/opt/", "holds an installed program"},
        {"/", "holds an installed program"},
        {bin, "holds an installed program"},
    };
    // Another user's folder open to everyone; only an administrator can make
    // one to test with.
    ::chmod(other.path().c_str(), 0777);
    // chown to another user's id only succeeds with administrator rights; without them this case
    // is left out. The 0777 mode makes the folder writable, so only its owner can be the reason it
    // is refused.
    if (::chown(other.path().c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0)
        cases.push_back({other.path(), "is not the user's own"});
    for (const Case& c : cases) EXPECT_EQ(programFolderRefusal(c.folder), c.refusal) << c.folder;
}

// The result is built relative to bin, with "../". A folder with no share/tesserant beside it
// gives an empty string.
TEST(InstalledDataDirectory, BesideTheProgramsFolder) {
    tesserant::test::TempDir prefix, plain;
    const std::string bin = makeInstalledLayout(prefix);
    EXPECT_EQ(installedDataDirectory(bin), bin + "../share/tesserant/");
    EXPECT_EQ(installedDataDirectory(plain.path()), "");
}

// The bin folder here can be written, yet because it holds an installed program both files go to
// the user folder.
TEST_F(ProgramFilesTest, AnInstalledProgramWritesItsFilesInTheUserFolder) {
    tesserant::test::TempDir prefix, user;
    const std::string bin = makeInstalledLayout(prefix);
    ProgramFiles files(prompts, viewer, bin, user.path(), [this] { return time; });
    ASSERT_TRUE(files.createLog());
    ASSERT_TRUE(files.createDefaultOutput());
    EXPECT_EQ(files.logPath(), user.file("Tesserant.log"));
    EXPECT_EQ(files.defaultOutputPath(), user.file("Tesserant.out"));
    // access returning -1 shows that neither file was ever created in bin.
    EXPECT_EQ(::access((bin + "Tesserant.log").c_str(), F_OK), -1);
    EXPECT_EQ(::access((bin + "Tesserant.out").c_str(), F_OK), -1);
    ASSERT_TRUE(files.recreateLog());
    EXPECT_NE(tesserant::test::readFileBytes(files.logPath())
                  .find("* The program's folder " + bin +
                        " holds an installed program: Tesserant.log is in " + user.path() + "\n"),
              std::string::npos);
}

// No user folder is given, so there is no other place to go. Each create fails with its own box,
// and later writes go nowhere without raising more boxes.
TEST_F(ProgramFilesTest, FilesThatCannotBeCreatedAreReportedAndWritesDropped) {
    ProgramFiles files(prompts, viewer, dir.file("missing/"), "", [this] { return time; });
    EXPECT_FALSE(files.createLog());
    EXPECT_FALSE(files.createDefaultOutput());
    files.appendToLog("dropped\n");
    files.defaultOutput() << "dropped\n";
    EXPECT_EQ(prompts.messages(), (std::vector<std::string>{"Could not create log file!",
                                                            "Could not create scratch file!"}));
    EXPECT_EQ(prompts.events[0].icon, MessageIcon::Exclamation);
}

// An empty path shows nothing. A path with spaces and shell characters reaches the viewer as a
// single unchanged entry.
TEST_F(ProgramFilesTest, ViewerGetsThePathAsItIs) {
    ProgramFiles files(prompts, viewer, dir.path(), "");
    files.viewFileInEditor("");
    files.viewFileInEditor("/tmp/a file; rm -rf x.log");
    EXPECT_EQ(viewer.shown, std::vector<std::string>{"/tmp/a file; rm -rf x.log"});
}

// An absolute XDG_DATA_HOME is used with "Tesserant/" added. A relative one is ignored in favour
// of HOME's .local/share. The folder is also created, which the stat checks.
TEST(UserDataDirectory, XdgDataHomeOrHome) {
    tesserant::test::TempDir data, home;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Each value is copied into a string before setenv runs, because setenv may reuse the storage
    // that getenv's pointer points into.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    EXPECT_EQ(userDataDirectory(), data.path() + "Tesserant/");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", home.path().c_str(), 1);
    EXPECT_EQ(userDataDirectory(), home.path() + ".local/share/Tesserant/");
    struct stat st;
    EXPECT_EQ(::stat((home.path() + ".local/share/Tesserant").c_str(), &st), 0);
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    setenv("HOME", savedHome.c_str(), 1);
}

// The test binary is expected to run from a build folder whose path contains
// tests/transformer/workflow/.
TEST(ProgramDirectory, FolderOfTheRunningProgram) {
    std::string directory = programDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '/');
    EXPECT_NE(directory.find("tests/transformer/workflow/"), std::string::npos);
}

}  // namespace
}  // namespace tesserant::test
