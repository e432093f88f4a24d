// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/fake_text_viewer.h"
#include "transformer/platform/file_filter.h"
#include "transformer/platform/memory_log.h"
#include "transformer/platform/memory_settings_store.h"
#include "transformer/platform/spawn_text_viewer.h"
#include "transformer/platform/stream_prompts.h"

namespace tesserant::platform {
namespace {

TEST(FileFilter, SplitsDescriptionsAndPatterns) {
    auto entries =
        parseFileFilter("NTv2 binary grid (*.gsb)|*.gsb|NTv2 ASCII grid (*.asc)|*.asc||");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].description, "NTv2 binary grid (*.gsb)");
    EXPECT_EQ(entries[0].patterns, std::vector<std::string>{"*.gsb"});
    EXPECT_EQ(entries[1].patterns, std::vector<std::string>{"*.asc"});
    auto several = parseFileFilter("Points (*.dat;*.csv)|*.dat;*.csv|All files|*.*||ignored|*.x");
    ASSERT_EQ(several.size(), 2u);
    EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.dat", "*.csv"}));
    EXPECT_TRUE(parseFileFilter("").empty());
}

TEST(MemorySettingsStore, DefaultsAndValues) {
    MemorySettingsStore store;
    EXPECT_EQ(store.readString("Grid", "GridPath", "none"), "none");
    EXPECT_EQ(store.readInt("Grid", "Format", 1), 1);
    store.writeInt("Grid", "Format", 2);
    store.writeString("Grid", "GridFile", "demo.gsb");
    store.writeString("Display", "Bad", "12x");
    EXPECT_EQ(store.readInt("Grid", "Format", 1), 2);
    EXPECT_EQ(store.readString("Grid", "Format", ""), "2");
    EXPECT_EQ(store.readString("Grid", "GridFile", ""), "demo.gsb");
    EXPECT_EQ(store.readInt("Display", "Bad", 7), 7);
    EXPECT_EQ(store.readString("Other", "GridFile", "x"), "x");
    EXPECT_TRUE(store.contains("Grid", "GridFile"));
    EXPECT_EQ(store.writeCount(), 3);
}

TEST(FakePrompts, RecordsAndAnswersFromItsScript) {
    FakePrompts prompts;
    prompts.answer(true);
    prompts.chooseFile("/tmp/a.gsb");
    prompts.showMessage("Hello", MessageIcon::Stop);
    EXPECT_TRUE(prompts.askYesNo("Q1"));
    EXPECT_FALSE(prompts.askYesNo("Q2"));  // the default answer
    FileChoice choice;
    choice.title = "Open";
    EXPECT_EQ(prompts.chooseOpenFile(choice), "/tmp/a.gsb");
    EXPECT_EQ(prompts.chooseSaveFile(choice), std::nullopt);
    ASSERT_EQ(prompts.events.size(), 5u);
    EXPECT_EQ(prompts.events[0].icon, MessageIcon::Stop);
    EXPECT_EQ(prompts.events[2].kind, PromptEvent::Question);
    EXPECT_EQ(prompts.events[4].kind, PromptEvent::SaveFile);
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{"Hello"});
    {
        WaitCursor wait(prompts);
        EXPECT_EQ(prompts.waitDepth, 1);
    }
    EXPECT_EQ(prompts.waitDepth, 0);
}

TEST(MemoryLog, ReportShowsTheBoxThenLogs) {
    FakePrompts prompts;
    MemoryLog log(prompts);
    log.appendToLog("line\n");
    log.reportAndLog("Could not open output file.", MessageIcon::Exclamation);
    EXPECT_EQ(log.text(), "line\n\n## Could not open output file.\n\n");
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{"Could not open output file."});
}

TEST(StreamPrompts, OneLinePerMessageAndFixedAnswers) {
    std::ostringstream out;
    StreamPrompts prompts(out, true);
    prompts.showMessage(
        "Input Error: Location: Overview Header. Grid file contains more than 1000 "
        "sub files.\nFile is probably corrupt.\n",
        MessageIcon::Exclamation);
    EXPECT_TRUE(prompts.askYesNo("Continue?"));
    prompts.setAnswer(false);
    EXPECT_FALSE(prompts.askYesNo("Again?"));
    prompts.showMessage("Done", MessageIcon::Information);
    EXPECT_EQ(out.str(),
              "warning: Input Error: Location: Overview Header. Grid file contains more than "
              "1000 sub files. File is probably corrupt.\n"
              "question: Continue? Yes\nquestion: Again? No\nnote: Done\n");
    EXPECT_EQ(prompts.chooseOpenFile({}), std::nullopt);
}

TEST(SpawnTextViewer, PassesThePathAsOneArgument) {
    auto dir = std::filesystem::temp_directory_path() / ("zt-viewer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A path that a shell would split and run.
    std::string path = (dir / "a b;touch injected").string();
    SpawnTextViewer viewer("touch");
    EXPECT_TRUE(viewer.showFile(path));
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(viewer.showFile(""));
    EXPECT_FALSE(SpawnTextViewer("/nonexistent/viewer").showFile(path));
    std::filesystem::remove_all(dir);

    FakeTextViewer fake;
    EXPECT_TRUE(fake.showFile("/x/Tesserant.log"));
    EXPECT_EQ(fake.shown, std::vector<std::string>{"/x/Tesserant.log"});
}

}  // namespace
}  // namespace tesserant::platform
