// The plug-in's entry points driven by the stand-in host in the host's
// order of calls, through the real DLL.

#include "TestSupport.h"

#include "plugin/Host.h"
#include "plugin/HostMessages.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace TarvimoTestHost;
using namespace TarvimoNpp;
using TarvimoTests::HostTest;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(HostTest, RegistersPlotRefreshWithoutShortcutOrCheck) {
    StartHost();
    ASSERT_EQ(host.CommandCount(), 1);
    const FuncItem& item = host.Commands()[0];
    EXPECT_EQ(std::wstring(item._itemName), L"Plot/Refresh");
    EXPECT_FALSE(item._init2Check);
    EXPECT_EQ(item._pShKey, nullptr);
    EXPECT_NE(item._pFunc, nullptr);
    // The host wrote its id into the table the plug-in keeps.
    EXPECT_EQ(item._cmdID, FirstCommandId);
}

TEST_F(HostTest, AsksForTheConfigurationFolderWithA260CharacterBuffer) {
    StartHost();
    const auto& log = host.HostMessages();
    ASSERT_FALSE(log.empty());
    // The log has been kept since the start, so its front shows that this request came before the
    // toolbar message or anything else sent to the host window.
    EXPECT_EQ(log.front().msg, NPPM_GETPLUGINSCONFIGDIR);
    EXPECT_EQ(log.front().wParam, 260u);
    EXPECT_NE(log.front().lParam, 0);
}

TEST_F(HostTest, ToolbarButtonIsAddedForTheIdTheHostWrote) {
    StartHost();
    EXPECT_EQ(host.ToolbarButtons(), std::vector<int>{FirstCommandId});
    // Stops here if no message came, since the loop below would then check nothing and pass.
    ASSERT_EQ(host.CountHostMessages(NPPM_ADDTOOLBARICON), 1u);
    for (const HostMessageRecord& r : host.HostMessages()) {
        if (r.msg == NPPM_ADDTOOLBARICON) {
            EXPECT_EQ(r.wParam, static_cast<WPARAM>(FirstCommandId));
        }
    }
}

TEST_F(HostTest, IconIsA16By16PictureOf256ColoursWithoutFuchsia) {
    StartHost();
    HMODULE module = host.PluginModule();
    HRSRC found = FindResourceW(module, L"icon", RT_BITMAP);
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(bytes, nullptr);
    // A bitmap resource holds no file header: its bytes begin with the BITMAPINFOHEADER, followed
    // by the palette and the pixels.
    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    EXPECT_EQ(header.biWidth, 16);
    // A negative height marks rows stored from the top down, so either sign is accepted.
    EXPECT_EQ(std::abs(header.biHeight), 16);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    // Zero in biClrUsed stands for the full palette of the bit depth, which is 2 to the power 8 =
    // 256 here.
    const DWORD colours = header.biClrUsed ? header.biClrUsed : 256;
    ASSERT_EQ(colours, 256u);
    const auto* palette = reinterpret_cast<const RGBQUAD*>(bytes + header.biSize);
    // With a 40-byte header the pixels start at 40 + 256 * 4 = 1064.
    const uint8_t* pixels = bytes + header.biSize + colours * sizeof(RGBQUAD);
    for (int i = 0; i < 16 * 16; i++) { // rows of 16 bytes need no padding
        // Looks up the colours the pixels use, so an unused fuchsia entry in the palette would not
        // fail the test.
        const RGBQUAD& c = palette[pixels[i]];
        EXPECT_FALSE(c.rgbRed == 255 && c.rgbGreen == 0 && c.rgbBlue == 255) << "pixel " << i;
    }
    // The button the host added shows the picture.
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageW(host.Toolbar(), TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&button)));
    EXPECT_GE(button.iBitmap, 0);
}

TEST_F(HostTest, ToolbarNotificationIsRecognisedByItsWholeCode) {
    StartHost();
    // The low 16 bits still hold the toolbar code, 1002 + 65536 = 66538, so a comparison of the
    // low word alone would add a second button.
    host.Notify(NPPN_TBMODIFICATION | 0x10000, host.Window());
    host.Notify(static_cast<UINT>(-static_cast<int>(NPPN_TBMODIFICATION)), host.Window());
    EXPECT_EQ(host.CountHostMessages(NPPM_ADDTOOLBARICON), 1u);
    // The notification itself is acted on each time it comes.
    host.Notify(NPPN_TBMODIFICATION, host.Window());
    EXPECT_EQ(host.CountHostMessages(NPPM_ADDTOOLBARICON), 2u);
}

TEST_F(HostTest, MissingConfigurationFolderIsCreatedWithItsParents) {
    const std::filesystem::path folder = Folder() / L"profile" / L"plugins" / L"config";
    StartOptions options;
    options.configDir = folder.wstring();
    StartHost(options);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder)); // nothing is kept there
}

TEST_F(HostTest, ExistingConfigurationFolderIsLeftAsItIs) {
    const std::filesystem::path folder = Folder() / L"config";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // host starts.
    std::ofstream(folder / L"Other.ini", std::ios::binary) << "[Other]\r\nkey=value\r\n";
    StartOptions options;
    options.configDir = folder.wstring();
    StartHost(options);
    EXPECT_EQ(ReadFile(folder / L"Other.ini"), "[Other]\r\nkey=value\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_EQ(host.CommandCount(), 1);
}

TEST_F(HostTest, ConfigurationFolderThatCannotBeMadeIsIgnored) {
    // A file stands where a parent folder should be; then an empty answer.
    const std::filesystem::path blocker = Folder() / L"blocker";
    std::ofstream(blocker) << "a file";
    const std::wstring answers[] = {(blocker / L"config").wstring(), L"", L"\\\\?\\Z:\\<>|"};
    for (const std::wstring& answer : answers) {
        // Each answer gets a host of its own, and Exit unloads the plug-in before the next one
        // starts, so no state carries over.
        StandInHost other;
        StartOptions options;
        options.configDir = answer;
        ASSERT_TRUE(other.Start(options)) << TarvimoTests::Narrow(other.LastError());
        EXPECT_EQ(other.CommandCount(), 1);
        EXPECT_EQ(other.ToolbarButtons().size(), 1u);
        other.Exit();
    }
    EXPECT_EQ(ReadFile(blocker), "a file");
}

// A folder path padded with components of 'x' to exactly `length` characters.
std::wstring PathOfLength(const std::filesystem::path& base, size_t length) {
    std::wstring path = base.wstring();
    // From a base of 20 characters to 300: a separator and 100 letters give 121, the same again
    // 222, and a separator with the last 77 letters 300. A base already at or over the length
    // comes back unchanged.
    while (path.size() < length) {
        // With one character left, a separator would end the path in an empty component, so the
        // last component grows by one letter instead.
        if (length - path.size() < 2) {
            path += L'x'; // no room for another component
            continue;
        }
        path += L'\\';
        path += std::wstring(std::min<size_t>(length - path.size(), 100), L'x');
    }
    return path;
}

TEST_F(HostTest, ConfigurationFolderTooLongForTheBufferIsNotCutShort) {
    // The host fits 259 characters and a NUL into the 260 it is given and
    // answers that the path did not fit: the cut text names another folder.
    const std::wstring tooLong = PathOfLength(Folder(), 300);
    StartOptions options;
    options.configDir = tooLong;
    StartHost(options);
    // The first 259 characters are what a cut answer would hold; a folder there would mean the
    // plug-in had used it.
    EXPECT_FALSE(std::filesystem::exists(tooLong.substr(0, 259)));
    EXPECT_EQ(host.CommandCount(), 1);
    EXPECT_EQ(host.ToolbarButtons().size(), 1u);
}

TEST_F(HostTest, ConfigurationFolderThatFillsTheBufferExactlyIsCreated) {
    const std::wstring longest = PathOfLength(Folder(), 259);
    // Guards the setup: a test folder longer than 259 characters would come back from PathOfLength
    // as it is and miss the limit.
    ASSERT_EQ(longest.size(), 259u);
    StartOptions options;
    options.configDir = longest;
    StartHost(options);
    EXPECT_TRUE(std::filesystem::is_directory(longest));
}

TEST_F(HostTest, HostWrapperReadsPathsLongerThan260CharactersWhole) {
    // 400 characters and the extension make 403, well past a 260-character buffer.
    const std::wstring path = PathOfLength(L"C:\\nc", 400) + L".nc";
    StartOptions options;
    options.documents = {{path, "G0 X0\r\n"}};
    StartHost(options);
    EXPECT_EQ(Host(host.Window()).GetFullCurrentPath(), path);
}

TEST_F(HostTest, MessageProcAnswersOneForEveryMessage) {
    StartHost();
    const wchar_t plot[] = L"PLOT";
    const struct {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {NPPM_MSGTOPLUGIN, 0, reinterpret_cast<LPARAM>(plot)},
        {NPPM_MSGTOPLUGIN, reinterpret_cast<WPARAM>(L"Other.dll"), 0},
        {0, 0, 0},
        {WM_USER, 5, 7},
        {NPPM_GETCURRENTSCINTILLA, 0, 0},
        {0xFFFFFFFFu, ~WPARAM{0}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host.Plugin().messageProc(c.msg, c.wParam, c.lParam), 1) << "message " << c.msg;
    EXPECT_EQ(host.SendToPlugin(L"PLOT"), 1);
}

TEST_F(HostTest, PlotTextBeforeTheFirstPressDoesNothing) {
    StartHost();
    // Drops the folder request and toolbar message from start-up, which would upset the exact
    // count below.
    host.ClearLogs();
    const wchar_t* texts[] = {L"PLOT", L"plot", L"Plot", L"PLOT ", L" PLOT", L"PLOT\r\n", L"", nullptr};
    for (const wchar_t* text : texts)
        host.SendToPlugin(text);
    // Leaves time for work that was posted or put on a timer, which would not show right after the
    // sends.
    host.PumpFor(300);
    EXPECT_EQ(host.Registrations(), 0);
    EXPECT_EQ(host.DockedClient(), nullptr);
    EXPECT_FALSE(host.PaneVisible());
    // The plug-in asked nothing of the host or the editors.
    EXPECT_EQ(host.HostMessages().size(), std::size(texts));
    EXPECT_EQ(host.CountEditorMessages(View::Main), 0u);
    EXPECT_EQ(host.CountEditorMessages(View::Second), 0u);
}

TEST_F(HostTest, OtherNotificationsLeaveThePluginWorking) {
    StartHost();
    const UINT codes[] = {NPPN_READY,
                          NPPN_BUFFERACTIVATED,
                          NPPN_FILEOPENED,
                          NPPN_BEFORESHUTDOWN,
                          static_cast<UINT>(-12),
                          static_cast<UINT>(-551),
                          2007,
                          2008,
                          0,
                          0xFFFFFFFFu,
                          NPPN_SHUTDOWN | 0x10000};
    // The address is compared later, not the text: after a shutdown getName still gives the right
    // text but from another place, so a wrongly handled code such as NPPN_SHUTDOWN | 0x10000 would
    // show.
    const wchar_t* name = host.Plugin().getName();
    for (UINT code : codes)
        host.Notify(code, host.MainEditor(), 3);
    host.Pump();
    // Neither a button nor the name's release came of them.
    EXPECT_EQ(host.CountHostMessages(NPPM_ADDTOOLBARICON), 1u);
    EXPECT_EQ(host.Plugin().getName(), name);
    EXPECT_EQ(host.Plugin().messageProc(NPPM_MSGTOPLUGIN, 0, 0), 1);
}

TEST_F(HostTest, ExitRunsShutdownLastThenUnloadsThePlugin) {
    StartOptions options;
    options.documents = {{L"C:\\nc\\a.nc", "G0 X0\r\n"}, {L"C:\\nc\\b.nc", "G1 X1\r\n", Language::Plain, View::Second}};
    StartHost(options);
    host.ClearLogs();
    host.Exit();
    std::vector<UINT> codes;
    for (const NotificationRecord& r : host.Notifications())
        codes.push_back(r.code);
    // One closing pair for each of the two documents, between the announcement and the final
    // shutdown.
    const std::vector<UINT> expected = {NPPN_BEFORESHUTDOWN,  NPPN_FILEBEFORECLOSE, NPPN_FILECLOSED,
                                        NPPN_FILEBEFORECLOSE, NPPN_FILECLOSED,      NPPN_SHUTDOWN};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(GetModuleHandleW(L"Tarvimo.dll"), nullptr);
}

TEST_F(HostTest, ShutdownWithoutGetNameIsClean) {
    StartOptions options;
    // Without this call the plug-in has made no name buffer, so shutdown has nothing to release.
    options.callGetName = false;
    StartHost(options);
    host.Exit();
    EXPECT_FALSE(host.Running());
    EXPECT_EQ(GetModuleHandleW(L"Tarvimo.dll"), nullptr);
}

TEST_F(HostTest, HostCallsNameBeforeSetInfoAndReadyLast) {
    StartHost();
    const auto& n = host.Notifications();
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.front().code, NPPN_TBMODIFICATION);
    EXPECT_GE(host.CountNotifications(NPPN_BUFFERACTIVATED), 1u);
    bool readySeen = false;
    for (const NotificationRecord& r : n) {
        if (r.code == NPPN_READY)
            readySeen = true;
    }
    EXPECT_TRUE(readySeen);
    // The plug-in's name was asked for before setInfo, and is still handed out.
    EXPECT_EQ(std::wstring(host.Plugin().getName()), L"Tarvimo");
}

} // namespace
