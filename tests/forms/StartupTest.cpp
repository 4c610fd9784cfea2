// Construction and start-up: no window until asked, then the options, the
// view, the machine, the tool database and the arguments, in that order.

#include "FormFixture.h"

#include "forms/SettingsFile.h"
#include "forms/XmlRecords.h"

using namespace TarvimoFormsTest;
using namespace TarvimoViewForm;

// Follows a form through its life: the constructor reads the options but makes no window, the
// first call of Handle makes it and starts the control, and the message loop then runs the posted
// start-up. Destroying the window writes the options. The tests put settings files in place before
// they make the form, and then look at the control, the status text and the files left behind.
// Damaged or absent files must lead to defaults without stopping the start-up.
TEST_F(FormTest, ConstructorMakesNoWindowAndStartsNothing) {
    MakeForm(std::vector<std::wstring>{LinearProgram(3)});
    EXPECT_FALSE(form->HandleCreated());
    EXPECT_FALSE(form->ncView.Started());
    EXPECT_EQ(form->TrackBarHandle(), nullptr);
    EXPECT_EQ(form->OptionsFilePath(), OptionsPath());
    EXPECT_EQ(form->ToolDBFilePath(), ToolDbPath());
    // Pumping gives anything the constructor might have posted a chance to run, so the zero loads
    // mean something.
    PumpFor(100);
    EXPECT_EQ(loads, 0);
}

TEST_F(FormTest, StartupRunsAfterHandleReturnsAndLoadsMachineToolsThenText) {
    Tarvimo::ncMachine custom = Tarvimo::ncMachine::Default();
    custom.Name = L"Custom & <mill>";
    const std::wstring machineFile = folder.File(L"mach.xml");
    ASSERT_TRUE(Xml::SaveMachine(machineFile, custom));
    ViewFormOptions options;
    options.Machine = ViewFormOptions::MachineChoice::Custom;
    options.CustomMachineFile = machineFile;
    options.View.RefreshTime = 45;
    // This must come before MakeForm, because the form has its options as soon as it is
    // constructed.
    ASSERT_TRUE(WriteOptions(OptionsPath(), options));
    Tarvimo::ncTool tool;
    tool.Nb = 7;
    tool.Name = L"T7";
    // The same tool is saved twice, and both must arrive: the list is not thinned out by number.
    ASSERT_TRUE(Xml::SaveToolDB(ToolDbPath(), {tool, tool}));

    MakeForm(std::vector<std::wstring>{LinearProgram(5)});
    ASSERT_NE(form->Handle(), nullptr);
    EXPECT_TRUE(form->ncView.Started());
    // The start-up is posted: nothing of it has run yet.
    EXPECT_NE(form->ncView.Machine().Name, custom.Name);
    EXPECT_TRUE(form->ncView.ToolDB().empty());
    EXPECT_EQ(form->Handle(), form->Handle()) << "one window only";

    Settle();
    EXPECT_EQ(form->ncView.Machine().Name, custom.Name);
    EXPECT_EQ(form->ncView.ToolDB().size(), 2u);
    // Options is called on the class rather than on this form's control, so the value is not tied
    // to one window.
    EXPECT_EQ(TarvimoLib::ncView::Options().RefreshTime, 45);
    // The argument's five lines give six moves. It is loaded last, so its run is the one that
    // counts.
    EXPECT_EQ(form->ncView.MoveCount(), 6);
    // The control's own first drawing, then steps 2 to 5 each end in one.
    EXPECT_GE(loads, 5);
    EXPECT_EQ(TrackMax(), 6) << "the track bar follows the last run";
}

TEST_F(FormTest, ArgumentsAreTextFilesOrNothing) {
    const std::wstring program = folder.File(L"prog.nc");
    WriteBytes(program, Utf8(LinearProgram(2)));
    struct Case {
        const char* what;
        std::optional<std::vector<std::wstring>> args;
        int moves;
    };
    // Each count tells which source was used: in the third case 5 moves come from the text, where
    // the file would have given 3.
    const Case cases[] = {
        {"absent", std::nullopt, 1},
        {"empty list", std::vector<std::wstring>{}, 1},
        {"text, further elements ignored", std::vector<std::wstring>{LinearProgram(4), program}, 5},
        {"an existing file", std::vector<std::wstring>{program}, 3},
        // A NUL ends a file name for the system: this text names no file.
        {"a file's name, a NUL, then text", std::vector<std::wstring>{program + L'\0' + L"\r\n" + LinearProgram(4)}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeForm(c.args);
        Open();
        EXPECT_EQ(form->ncView.MoveCount(), c.moves);
        // The form is destroyed before the next case makes its own, as destroying it writes the
        // options file they share.
        form.reset();
    }
}

TEST_F(FormTest, TextGivenBeforeTheWindowIsDroppedAndTheBarStaysMarquee) {
    MakeForm();
    // The nine lines would give ten moves, so the single move found later shows that this text was
    // never run.
    form->LoadFromString(LinearProgram(9));
    ASSERT_NE(form->Handle(), nullptr);
    // No message has been pumped yet, so this is the bar's state before the first run has reported
    // back.
    EXPECT_TRUE(ProgressMarquee());
    Settle();
    EXPECT_EQ(form->ncView.MoveCount(), 1) << "only the empty program was processed";
    EXPECT_FALSE(ProgressMarquee());
}

TEST_F(FormTest, DefaultSettingsPathsAreInTheRoamingTarvimoFolder) {
    form = std::make_unique<ViewForm>(std::nullopt, L"", L"");
    const std::wstring folderPath = SettingsFolder();
    // Guards the substr below: on an empty path, size() - 8 would wrap round to a huge position
    // and throw.
    ASSERT_FALSE(folderPath.empty());
    EXPECT_EQ(form->OptionsFilePath(), folderPath + L"\\ViewFormOptions.xml");
    EXPECT_EQ(form->ToolDBFilePath(), folderPath + L"\\ViewFormToolDB.xml");
    // The compared ending is the backslash and seven letters, eight characters in all.
    EXPECT_EQ(folderPath.substr(folderPath.size() - 8), L"\\Tarvimo");
    const DWORD attributes = GetFileAttributesW(folderPath.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, so the directory bit alone would also be found
    // for a missing folder.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FormTest, OptionsAreWrittenWhenTheWindowIsDestroyed) {
    ViewFormOptions options;
    options.SidePanelWidth = 321;
    options.View.PartColor = Tarvimo::ncColor::FromRgb(1, 2, 3, 4);
    ASSERT_TRUE(WriteOptions(OptionsPath(), options));
    MakeForm();
    EXPECT_EQ(form->FormOptions().SidePanelWidth, 321);
    Open();
    // With the old file gone, the one read at the end can only have been written during the
    // destruction.
    DeleteFileW(OptionsPath().c_str());
    DestroyWindow(form->Handle());
    EXPECT_FALSE(form->HandleCreated());
    // The form object outlives its window, and asking again for the handle must not start it all
    // over.
    EXPECT_EQ(form->Handle(), nullptr) << "no second window";
    ViewFormOptions written;
    EXPECT_EQ(ReadOptions(OptionsPath(), written), Xml::LoadResult::Loaded);
    EXPECT_EQ(written.SidePanelWidth, 321);
    EXPECT_TRUE(written.View.PartColor == options.View.PartColor);
}

TEST_F(FormTest, DamagedOptionsGiveDefaultsAndAreKeptBesideBeforeTheFormWrites) {
    // The width element is complete, but the text breaks off after it, so even the 500 is not
    // used.
    const std::string damaged = "<ViewFormOptions><SidePanelWidth>500</SidePanelWidth><Refr";
    WriteBytes(OptionsPath(), damaged);
    WriteBytes(OptionsPath() + L".bak", "an older backup");
    MakeForm();
    EXPECT_EQ(form->FormOptions().SidePanelWidth, ViewFormOptions{}.SidePanelWidth);
    Open();
    EXPECT_EQ(ReadBytes(OptionsPath()), damaged) << "nothing is written before the form closes";
    // Closing first moves the damaged file aside and then writes. In the other order, the new
    // options would replace the only copy of it.
    form.reset();
    EXPECT_EQ(ReadBytes(OptionsPath() + L".bak"), "an older backup");
    EXPECT_EQ(ReadBytes(OptionsPath() + L".bak2"), damaged);
    ViewFormOptions written;
    EXPECT_EQ(ReadOptions(OptionsPath(), written), Xml::LoadResult::Loaded);
}

TEST_F(FormTest, MissingSettingsGiveDefaultsAndAnEmptyToolList) {
    MakeForm(std::vector<std::wstring>{LinearProgram(1)});
    Open();
    EXPECT_TRUE(form->ncView.ToolDB().empty());
    EXPECT_EQ(form->ncView.Machine().Name, Tarvimo::ncMachine::Default().Name);
    // Absent files are normal on a first start and are not reported, unlike a damaged tool
    // database.
    EXPECT_EQ(form->StatusText(), L"");
    form.reset();
    ViewFormOptions written;
    EXPECT_EQ(ReadOptions(OptionsPath(), written), Xml::LoadResult::Loaded);
    EXPECT_FALSE(FileExists(ToolDbPath())) << "the form never writes the tool database";
}

TEST_F(FormTest, DamagedMachineAndToolFilesGiveTheDefaults) {
    const std::wstring machineFile = folder.File(L"mach.xml");
    WriteBytes(machineFile, "<ncMachine><Name>cut off");
    WriteBytes(ToolDbPath(), "not xml at all");
    ViewFormOptions options;
    options.Machine = ViewFormOptions::MachineChoice::Custom;
    options.CustomMachineFile = machineFile;
    ASSERT_TRUE(WriteOptions(OptionsPath(), options));
    MakeForm(std::vector<std::wstring>{LinearProgram(2)});
    Open();
    EXPECT_EQ(form->ncView.Machine().Name, Tarvimo::ncMachine::Default().Name);
    EXPECT_TRUE(form->ncView.ToolDB().empty());
    // Two unreadable files do not keep the argument from being loaded: two lines, three moves.
    EXPECT_EQ(form->ncView.MoveCount(), 3);
    EXPECT_EQ(form->StatusText(), L"The tool database could not be read in full: " + ToolDbPath());
    // Both files keep their bytes, so a user can still repair them by hand.
    EXPECT_EQ(ReadBytes(ToolDbPath()), "not xml at all");
    EXPECT_EQ(ReadBytes(machineFile), "<ncMachine><Name>cut off");
}
