// The settings files: options, tool database and machine files round-trip,
// and a missing or damaged file gives the defaults and loses nothing.

#include "FormFixture.h"

#include "forms/SettingsFile.h"
#include "forms/XmlRecords.h"

using namespace TarvimoFormsTest;
using namespace TarvimoViewForm;
using Tarvimo::ncColor;
using Tarvimo::ncTool;
using Xml::LoadResult;

namespace {

// Writes settings to files in a temporary folder, reads them back and compares them field by
// field, then gives the readers cut, foreign and absent files. The sample values hold characters
// that XML must escape and others outside ASCII. A reader reports Loaded, Missing or Damaged and
// also replaces what its output held, so the failure tests fill that output first and look for
// leftovers. The last tests cover the steps underneath: replacing a file, keeping a backup and
// finding a file's folder.
const std::wstring Awkward = L"A&B <6mm> \"x\" 'y' \u00e9\u4e2d";
// Windows allows no angle bracket or quote in a file name, so this path is only stored as text and
// never opened.
const std::wstring AwkwardPath = L"C:\\Jobs & <Parts>\\\"Mill\" \u00fc.xml";

ncTool AwkwardTool() {
    ncTool tool;
    tool.Nb = 12;
    tool.Name = Awkward;
    tool.Type = ncTool::ToolType::TAPPER_BALL;
    tool.Axis = ncTool::ToolAxis::InvX;
    tool.MountAngle = 0.1;
    tool.StlFileName = AwkwardPath;
    // Neither 6.35 nor 1e-7 has an exact binary form, so a writer that kept too few digits would
    // fail the comparison after reading.
    tool.Parameters = {6.35, 25, 1e-7};
    tool.HeightComp = -0.5;
    tool.RadiusComp = 0.25;
    tool.Color = ncColor::FromRgb(1, 2, 3, 128);
    return tool;
}

// Numbers are compared exactly, without a tolerance, so the file must hold enough digits to give
// back the same double. A field added to the tool is checked only once it is compared here too.
void ExpectSameTool(const ncTool& a, const ncTool& b) {
    EXPECT_EQ(a.Nb, b.Nb);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.Axis, b.Axis);
    EXPECT_EQ(a.MountAngle, b.MountAngle);
    EXPECT_EQ(a.StlFileName, b.StlFileName);
    EXPECT_EQ(a.Parameters, b.Parameters);
    EXPECT_EQ(a.HeightComp, b.HeightComp);
    EXPECT_EQ(a.RadiusComp, b.RadiusComp);
    EXPECT_TRUE(a.Color == b.Color);
}

// Serves both as the data to write and as stale content that a failed read must clear. RapidColor
// is left alone, so the round trip also covers a colour at its default.
ViewFormOptions ChangedOptions() {
    ViewFormOptions options;
    options.View.RefreshTime = 60;
    options.View.PartColor = ncColor::FromRgb(10, 200, 30, 100);
    options.View.BackColor = ncColor::FromRgb(255, 255, 255);
    // Alpha 0 must be written out: opaque colours carry no Alpha attribute, so leaving it out here
    // would bring back an opaque black.
    options.View.SelectedColor = ncColor::FromRgb(0, 0, 0, 0);
    options.SidePanelWidth = 333;
    options.SidePanelVisible = false;
    options.Machine = ViewFormOptions::MachineChoice::Custom;
    options.CustomMachineFile = AwkwardPath;
    return options;
}

void ExpectSameOptions(const ViewFormOptions& a, const ViewFormOptions& b) {
    EXPECT_EQ(a.View.RefreshTime, b.View.RefreshTime);
    EXPECT_TRUE(a.View.PartColor == b.View.PartColor);
    EXPECT_TRUE(a.View.BackColor == b.View.BackColor);
    EXPECT_TRUE(a.View.SelectedColor == b.View.SelectedColor);
    EXPECT_TRUE(a.View.RapidColor == b.View.RapidColor);
    EXPECT_EQ(a.SidePanelWidth, b.SidePanelWidth);
    EXPECT_EQ(a.SidePanelVisible, b.SidePanelVisible);
    EXPECT_EQ(a.Machine, b.Machine);
    EXPECT_EQ(a.CustomMachineFile, b.CustomMachineFile);
}

} // namespace

// The test framework builds a new fixture object for each test, so each one starts with its own
// folder and no file of another test can be read by mistake.
class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(SettingsFileTest, OptionsRoundTripWithEscapedPathAndColours) {
    const std::wstring path = folder.File(L"o.xml");
    ASSERT_TRUE(WriteOptions(path, ChangedOptions()));
    ViewFormOptions read;
    EXPECT_EQ(ReadOptions(path, read), LoadResult::Loaded);
    ExpectSameOptions(read, ChangedOptions());

    // The raw text is checked as well, because a writer and a reader that share one mistake would
    // still round-trip.
    const std::string xml = ReadBytes(path);
    EXPECT_NE(xml.find("<RefreshTime>60</RefreshTime>"), std::string::npos) << xml;
    // The colour is in hexadecimal and the alpha in decimal: 10, 200, 30 become 0A, C8, 1E, while
    // 100 stays 100.
    EXPECT_NE(xml.find("<PartColor Web=\"#0AC81E\" Alpha=\"100\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<BackColor Web=\"#FFFFFF\" />"), std::string::npos) << "opaque: no Alpha\n" << xml;
    EXPECT_NE(xml.find("Jobs &amp; &lt;Parts&gt;"), std::string::npos) << xml;
}

TEST_F(SettingsFileTest, UnreadableOptionsGiveTheDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
        LoadResult expected;
    };
    // The truncated text has its 60 complete, yet nothing is taken from a file that does not
    // parse. The last case is well-formed with a usable value and is refused for its root name
    // alone.
    const Case cases[] = {
        {"truncated", "<ViewFormOptions><RefreshTime>60</Refr", LoadResult::Damaged},
        {"not XML", "\x01\x02 hello", LoadResult::Damaged},
        {"empty", "", LoadResult::Damaged},
        {"other root", "<ArrayOfNcTool><RefreshTime>60</RefreshTime></ArrayOfNcTool>", LoadResult::Damaged},
    };
    for (const Case& c : cases) {
        const std::wstring path = folder.File(L"bad.xml");
        WriteBytes(path, c.bytes);
        // Starting from changed values shows that the reader resets its output rather than leaving
        // it untouched.
        ViewFormOptions read = ChangedOptions();
        EXPECT_EQ(ReadOptions(path, read), c.expected) << c.what;
        ExpectSameOptions(read, ViewFormOptions{});
    }
    ViewFormOptions read = ChangedOptions();
    // An absent file has a result of its own, so a caller can tell a first run from a file worth
    // backing up, though both give the defaults.
    EXPECT_EQ(ReadOptions(folder.File(L"none.xml"), read), LoadResult::Missing);
    ExpectSameOptions(read, ViewFormOptions{});
}

TEST_F(SettingsFileTest, ABadValueKeepsItsDefaultAndTheRestIsRead) {
    const std::wstring path = folder.File(L"o.xml");
    // This text parses, so faults are handled value by value: the word for a number and the colour
    // name are refused, while the good values around them count.
    WriteBytes(path, "<?xml version=\"1.0\"?><ViewFormOptions><RefreshTime>fast</RefreshTime>"
                     "<PartColor Web=\"#102030\"/><SidePanelWidth>400</SidePanelWidth>"
                     "<FeedColor Web=\"blue-ish\"/><Unknown>1</Unknown></ViewFormOptions>");
    ViewFormOptions read;
    // Damaged does not mean that nothing was read. After a file that parses, the output can hold a
    // mix of defaults and values from the file.
    EXPECT_EQ(ReadOptions(path, read), LoadResult::Damaged);
    EXPECT_EQ(read.View.RefreshTime, ViewFormOptions{}.View.RefreshTime);
    EXPECT_TRUE(read.View.FeedColor == ViewFormOptions{}.View.FeedColor);
    // Without an Alpha attribute the colour equals one made from three components, that is, an
    // opaque one.
    EXPECT_TRUE(read.View.PartColor == ncColor::FromRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(read.SidePanelWidth, 400);
}

TEST_F(SettingsFileTest, ToolDatabaseRoundTripsAwkwardNamesAndPaths) {
    const std::wstring path = folder.File(L"db.xml");
    ncTool plain;
    plain.Nb = 1;
    plain.Name = L"D10";
    plain.Parameters = {10, 30};
    ASSERT_TRUE(Xml::SaveToolDB(path, {AwkwardTool(), plain}));
    const std::string xml = ReadBytes(path);
    EXPECT_NE(xml.find("<ArrayOfNcTool>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("A&amp;B &lt;6mm&gt;"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Type>TAPPER_BALL</Type>"), std::string::npos) << xml;

    std::vector<ncTool> tools;
    EXPECT_EQ(Xml::LoadToolDB(path, tools), LoadResult::Loaded);
    // Stops the test here if the count is wrong, as the lines below index the list.
    ASSERT_EQ(tools.size(), 2u);
    ExpectSameTool(tools[0], AwkwardTool());
    ExpectSameTool(tools[1], plain);
}

TEST_F(SettingsFileTest, ToolDatabaseMissingOrDamagedGivesAnEmptyList) {
    // One tool is already in the list, so an empty list afterwards proves that it was cleared.
    std::vector<ncTool> tools{AwkwardTool()};
    EXPECT_EQ(Xml::LoadToolDB(folder.File(L"none.xml"), tools), LoadResult::Missing);
    EXPECT_TRUE(tools.empty());

    const std::wstring path = folder.File(L"db.xml");
    // The tool's number is complete but its element is not closed, and no half-read tool may
    // appear in the list.
    WriteBytes(path, "<ArrayOfNcTool><ncTool><Nb>3</Nb>");
    // The list has to be filled again, since the first load emptied it.
    tools = {AwkwardTool()};
    EXPECT_EQ(Xml::LoadToolDB(path, tools), LoadResult::Damaged);
    EXPECT_TRUE(tools.empty());
    EXPECT_EQ(ReadBytes(path), "<ArrayOfNcTool><ncTool><Nb>3</Nb>") << "a read never changes the file";
}

TEST_F(SettingsFileTest, ToolDatabaseAlsoReadsTheToolDBRootAndEnumNumbers) {
    const std::wstring path = folder.File(L"db.xml");
    // Type is given as a number and Axis as a name, so both forms must work within one tool. The
    // number 2 reads as BALL.
    WriteBytes(path, "<ToolDB><ncTool><Nb>5</Nb><Type>2</Type><Axis>InvZ</Axis></ncTool></ToolDB>");
    std::vector<ncTool> tools;
    EXPECT_EQ(Xml::LoadToolDB(path, tools), LoadResult::Loaded);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].Nb, 5);
    EXPECT_EQ(tools[0].Type, ncTool::ToolType::BALL);
    EXPECT_EQ(tools[0].Axis, ncTool::ToolAxis::InvZ);
}

TEST_F(SettingsFileTest, MachineFileRoundTripsNameLexerAndHome) {
    Tarvimo::ncMachine machine = Tarvimo::ncMachine::Default();
    machine.Name = Awkward;
    machine.Definition.HomePosXYZ = {1.5, -2.25, 300};
    machine.Definition.DefaultRapidSpeed = 25000;
    machine.Lexer.ForceLineEntry = true;
    // The pattern is a char16_t string, unlike the wide name beside it, and its ampersand, angle
    // bracket and quote need escaping in XML.
    machine.Lexer.LexerEntries.push_back({L"Odd & <name>", u"[&<\"]+X?", true, ncColor::FromRgb(9, 8, 7, 6)});
    const std::wstring path = folder.File(L"mach.xml");
    ASSERT_TRUE(Xml::SaveMachine(path, machine));

    Tarvimo::ncMachine read;
    EXPECT_EQ(Xml::LoadMachine(path, read), LoadResult::Loaded);
    EXPECT_EQ(read.Name, machine.Name);
    EXPECT_TRUE(read.Definition.HomePosXYZ == machine.Definition.HomePosXYZ);
    EXPECT_EQ(read.Definition.DefaultRapidSpeed, 25000);
    EXPECT_TRUE(read.Lexer.ForceLineEntry);
    // The loop runs over the entries read and uses the same index on the saved ones, so the sizes
    // must match first.
    ASSERT_EQ(read.Lexer.LexerEntries.size(), machine.Lexer.LexerEntries.size());
    for (size_t i = 0; i < read.Lexer.LexerEntries.size(); ++i) {
        const auto& a = read.Lexer.LexerEntries[i];
        const auto& b = machine.Lexer.LexerEntries[i];
        EXPECT_EQ(a.CmdName, b.CmdName);
        EXPECT_TRUE(a.Pattern == b.Pattern) << i;
        EXPECT_EQ(a.KeepIfFound, b.KeepIfFound);
        EXPECT_TRUE(a.Color == b.Color);
    }
}

TEST_F(SettingsFileTest, MachineFileMissingOrDamagedGivesTheDefaultMachine) {
    const Tarvimo::ncMachine standard = Tarvimo::ncMachine::Default();
    const std::wstring path = folder.File(L"mach.xml");
    WriteBytes(path, "<ncMachine><Name>half");
    // Runs once for a file that does not exist and once for the cut one. Either result other than
    // Loaded is accepted, as the machine must be the same.
    for (const std::wstring& file : {folder.File(L"none.xml"), path}) {
        Tarvimo::ncMachine read;
        read.Name = L"stale";
        EXPECT_NE(Xml::LoadMachine(file, read), LoadResult::Loaded);
        // Neither the caller's old name nor the "half" from the cut file may remain.
        EXPECT_EQ(read.Name, standard.Name);
        EXPECT_EQ(read.Lexer.LexerEntries.size(), standard.Lexer.LexerEntries.size());
    }
}

TEST_F(SettingsFileTest, AWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::wstring path = folder.File(L"f.xml");
    WriteBytes(path, "old");
    ASSERT_TRUE(WriteFileReplacing(path, "new"));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"f.xml"});
    // The target folder does not exist and is not created: the write fails, and the listing stays
    // as it was.
    EXPECT_FALSE(WriteFileReplacing(folder.File(L"no such folder\\f.xml"), "x"));
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"f.xml"});
}

TEST_F(SettingsFileTest, BackupsNeverOverwriteAnOlderBackup) {
    const std::wstring path = folder.File(L"o.xml");
    // With the first backup name taken, KeepBackup has to go on to the next free one.
    WriteBytes(path + L".bak", "older");
    WriteBytes(path, "damaged");
    ASSERT_TRUE(KeepBackup(path));
    EXPECT_EQ(ReadBytes(path + L".bak"), "older");
    EXPECT_EQ(ReadBytes(path + L".bak2"), "damaged");
    // The file is moved, not copied, so its name is free for a new file afterwards.
    EXPECT_FALSE(FileExists(path));
}

TEST(SettingsPathTest, FolderOfAFileKeepsARootWhole) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\Users\\me\\ViewFormOptions.xml", L"C:\\Users\\me"},
        {L"C:\\ViewFormOptions.xml", L"C:\\"},
        {L"\\ViewFormOptions.xml", L"\\"},
        {L"ViewFormOptions.xml", L"."},
        {L"\\\\server\\share\\x.xml", L"\\\\server\\share"},
    };
    // The text before the last backslash is the folder, except at a root: "C:" alone would mean
    // the current folder of that drive, so the backslash stays. A bare file name gives ".".
    for (const auto& c : cases)
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}
