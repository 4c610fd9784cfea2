// The stand-in host itself: real Scintilla views, documents switched the
// host's way, the answers to host messages, the docking pane, and the logs
// the plug-in's tests read.

#include "TestSupport.h"

#include "plugin/HostMessages.h"

#include <SciLexer.h>
#include <Scintilla.h>

#include <commctrl.h>

#include <fstream>
#include <thread>

using namespace TarvimoTestHost;
using namespace TarvimoNpp;
using TarvimoTests::HostTest;

namespace {

// Checks the host that the plug-in's tests rest on: documents and their switching, answers to host
// messages, tabs, docking, logs and the saved picture. Many tests start from ThreeDocuments,
// activate the document they need, act through the host's methods or plain window messages, and
// read the result back from the editors or the logs. CurrentScintilla and FullCurrentPath ask by
// host message, as a plug-in would. Steps that depend on queued messages pump the host before
// checking.
const std::wstring pathA = L"C:\\nc\\a.nc";
const std::wstring pathB = L"C:\\nc\\b.nc";
const std::wstring pathC = L"C:\\src\\c.cpp";

// Documents a and b open in the main view and c in the second, so tests can switch within a view
// and across views.
StartOptions ThreeDocuments() {
    StartOptions options;
    options.documents = {
        {pathA, "G0 X0 Y0\r\nG1 X10\r\n"},
        {pathB, "G1 Y5\r\n"},
        {pathC, "int main() { return 0; }\n", Language::Cpp, View::Second},
    };
    return options;
}

int CurrentScintilla(StandInHost& host) {
    // Starts at -1, since 0 is the answer for the main view and would hide a message left
    // unanswered.
    int which = -1;
    host.SendHostMessage(NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&which));
    return which;
}

std::wstring FullCurrentPath(StandInHost& host, WPARAM length = 260) {
    // The filler makes an untouched buffer show up as '#' characters instead of an empty path.
    std::wstring buffer(length, L'#');
    // The length includes the NUL: 5 leaves room for the four characters C:\s.
    host.SendHostMessage(NPPM_GETFULLCURRENTPATH, length, reinterpret_cast<LPARAM>(buffer.data()));
    // Going through c_str cuts the result at the first NUL and drops the filler after it.
    return buffer.c_str();
}

TEST_F(HostTest, ViewsAreRealScintillaWithTheNullLexerForPlainDocuments) {
    StartOptions options = ThreeDocuments();
    options.loadPlugin = false;
    StartHost(options);
    EXPECT_EQ(host.Sci(View::Main, SCI_GETLEXER), SCLEX_NULL);
    EXPECT_EQ(host.Sci(View::Second, SCI_GETLEXER), SCLEX_CPP);
    EXPECT_EQ(host.Text(View::Main), "G0 X0 Y0\r\nG1 X10\r\n");
    host.Sci(View::Main, SCI_STARTSTYLING, 3, 0);
    // Two characters from position 3 take style 52, so 3 and 4 have it and 5 keeps 0.
    host.Sci(View::Main, SCI_SETSTYLING, 2, 52);
    EXPECT_EQ(host.Sci(View::Main, SCI_GETSTYLEAT, 3), 52);
    EXPECT_EQ(host.Sci(View::Main, SCI_GETSTYLEAT, 4), 52);
    EXPECT_EQ(host.Sci(View::Main, SCI_GETSTYLEAT, 5), 0);
    // The cpp lexer styled the keyword in the second view.
    host.Sci(View::Second, SCI_COLOURISE, 0, -1);
    EXPECT_EQ(host.Sci(View::Second, SCI_GETSTYLEAT, 0), SCE_C_WORD);
}

TEST_F(HostTest, NewEmptyDocumentHasTheNullLexer) {
    StartHost();
    EXPECT_EQ(host.ActivePath(), L"new 1");
    EXPECT_EQ(host.Sci(View::Main, SCI_GETLEXER), SCLEX_NULL);
    EXPECT_EQ(host.Sci(View::Main, SCI_GETLENGTH), 0);
}

TEST_F(HostTest, BookmarkIsMarker20ShownInTheSymbolMargin) {
    StartHost(ThreeDocuments());
    host.ActivateDocument(pathA);
    host.AddBookmark(View::Main, 1);
    // SCI_MARKERGET answers a mask with one bit per marker, not a marker number.
    EXPECT_EQ(host.Sci(View::Main, SCI_MARKERGET, 1), 1 << 20);
    EXPECT_EQ(host.Sci(View::Main, SCI_MARKERGET, 0), 0);
    // A margin draws only markers whose bits are in its mask, and only if it has a width.
    EXPECT_EQ(host.Sci(View::Main, SCI_GETMARGINMASKN, 1), 1 << 20);
    EXPECT_GT(host.Sci(View::Main, SCI_GETMARGINWIDTHN, 1), 0);
    EXPECT_EQ(host.Sci(View::Main, SCI_MARKERSYMBOLDEFINED, 20), SC_MARK_BOOKMARK);
}

TEST_F(HostTest, DocumentsKeepTextCaretAndMarkersAcrossSwitches) {
    StartHost(ThreeDocuments());
    host.ActivateDocument(pathA);
    // Lines count from 0, so this is the line with G1 X10.
    host.GotoLine(View::Main, 1);
    host.AddBookmark(View::Main, 1);
    host.ActivateDocument(pathB);
    EXPECT_EQ(host.Text(View::Main), "G1 Y5\r\n");
    EXPECT_EQ(host.Sci(View::Main, SCI_MARKERGET, 1), 0);
    host.ActivateDocument(pathA);
    EXPECT_EQ(host.Text(View::Main), "G0 X0 Y0\r\nG1 X10\r\n");
    // The caret belongs to the Scintilla view, not the document, so the host must put it back
    // after a switch.
    EXPECT_EQ(host.CaretLine(View::Main), 1);
    EXPECT_EQ(host.Sci(View::Main, SCI_MARKERGET, 1), 1 << 20);
    // The second view kept its own document all along.
    EXPECT_EQ(host.Text(View::Second), "int main() { return 0; }\n");
}

TEST_F(HostTest, ClosingDocumentsFallsBackAndReleasesThem) {
    StartHost(ThreeDocuments());
    EXPECT_TRUE(host.CloseDocument(pathA));
    EXPECT_EQ(host.ActivePath(View::Main), pathB);
    EXPECT_TRUE(host.CloseDocument(pathC));
    EXPECT_EQ(host.CurrentView(), View::Main);
    EXPECT_TRUE(host.Documents(View::Second).empty());
    EXPECT_TRUE(host.CloseDocument(pathB));
    // The main view is never left without a document.
    EXPECT_EQ(host.ActivePath(), L"new 1");
    EXPECT_FALSE(host.CloseDocument(pathB));
    // Reopening a closed path gives a document of its own.
    host.OpenDocument(pathA, "M30\r\n");
    EXPECT_EQ(host.Text(View::Main), "M30\r\n");
}

TEST_F(HostTest, CurrentScintillaAndFullPathFollowTheActiveDocument) {
    StartHost(ThreeDocuments());
    host.ActivateDocument(pathB);
    EXPECT_EQ(CurrentScintilla(host), 0);
    EXPECT_EQ(FullCurrentPath(host), pathB);
    host.ActivateDocument(pathC);
    EXPECT_EQ(CurrentScintilla(host), 1);
    EXPECT_EQ(FullCurrentPath(host), pathC);
    EXPECT_EQ(host.CurrentEditor(), host.SecondEditor());
    // A short buffer gets what fits and the NUL.
    EXPECT_EQ(FullCurrentPath(host, 5), L"C:\\s");
}

TEST_F(HostTest, SwitchToFileTakesExactPathsOnly) {
    StartHost(ThreeDocuments());
    host.ActivateDocument(pathA);
    const struct {
        std::wstring path;
        bool opens;
    } cases[] = {
        {pathC, true},            // a document of the other view makes it current
        {L"c:\\nc\\a.nc", false}, // case differs
        {L"C:\\nc\\a.nc ", false},
        {L"", false},
        {pathB, true},
    };
    // Moves on only when a switch succeeds, so a refused path must leave the last opened document
    // active.
    std::wstring expected = pathA;
    for (const auto& c : cases) {
        const LRESULT answer = host.SendHostMessage(NPPM_SWITCHTOFILE, 0, reinterpret_cast<LPARAM>(c.path.c_str()));
        if (c.opens)
            expected = c.path;
        EXPECT_EQ(answer != 0, c.opens) << TarvimoTests::Narrow(c.path);
        EXPECT_EQ(host.ActivePath(), expected) << TarvimoTests::Narrow(c.path);
    }
    EXPECT_EQ(host.CurrentView(), View::Main);
    EXPECT_EQ(host.HostMessages().back().text, pathB);
}

TEST_F(HostTest, SwitchingSendsBufferActivatedOnlyOnChange) {
    StartHost(ThreeDocuments());
    host.ActivateDocument(pathA);
    host.ClearLogs();
    host.ActivateDocument(pathA);
    EXPECT_EQ(host.CountNotifications(NPPN_BUFFERACTIVATED), 0u);
    host.ActivateDocument(pathC);
    host.ActivateDocument(pathA);
    EXPECT_EQ(host.CountNotifications(NPPN_BUFFERACTIVATED), 2u);
}

TEST_F(HostTest, ClickingATabActivatesItsDocument) {
    StartHost(ThreeDocuments());
    // Starts from the second view, so the click has to change the view as well as the document.
    host.ActivateDocument(pathC);
    HWND tabs = host.TabBar(View::Main);
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    RECT item{};
    // Tabs count from 0 in opening order: index 1 is b.
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
    host.Pump();
    EXPECT_EQ(host.ActivePath(), pathB);
    EXPECT_EQ(host.CurrentView(), View::Main);
    EXPECT_EQ(host.Text(View::Main), "G1 Y5\r\n");
}

TEST_F(HostTest, DockRegistrationReparentsTheClientIntoThePane) {
    StartHost();
    // A top-level popup at first, so the child style and the parent found below come from docking.
    HWND client = CreateWindowExW(0, L"STATIC", L"docked", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(client, nullptr);
    tTbData data{};
    data.hClient = client;
    data.pszName = L"Tarvimo";
    data.uMask = DWS_DF_CONT_RIGHT | DWS_ICONTAB | DWS_ICONBAR;
    data.pszModuleName = L"Tarvimo";
    host.SendHostMessage(NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(host.Registrations(), 1);
    EXPECT_TRUE(host.PaneVisible());
    EXPECT_EQ(host.DockedClient(), client);
    EXPECT_EQ(host.PaneTitle(), L"Tarvimo");
    EXPECT_EQ(GetParent(client), host.Pane());
    const LONG_PTR style = GetWindowLongPtrW(client, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    RECT pane{}, docked{};
    GetClientRect(host.Pane(), &pane);
    GetClientRect(client, &docked);
    EXPECT_EQ(docked.right, pane.right);
    EXPECT_GT(docked.bottom, pane.bottom / 2);
    // The pane sits at the right of the editors.
    RECT paneOnScreen{}, editorOnScreen{};
    GetWindowRect(host.Pane(), &paneOnScreen);
    GetWindowRect(host.MainEditor(), &editorOnScreen);
    EXPECT_GE(paneOnScreen.left, editorOnScreen.right);
}

// Counts DMN_CLOSE notifications that reach a window.
int dockCloseNotifications = 0;
// Sits in front of the client's own procedure and passes every message on with DefSubclassProc, so
// counting does not change how the client behaves. The count is a global that outlasts a test, so
// a test using it must reset it first.
LRESULT CALLBACK CountDockClose(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == DMN_CLOSE)
        dockCloseNotifications++;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_F(HostTest, ClosingThePaneNotifiesTheClientAndShowBringsItBack) {
    StartHost();
    HWND client = CreateWindowExW(0, L"STATIC", L"docked", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetWindowSubclass(client, &CountDockClose, 1, 0);
    tTbData data{};
    data.hClient = client;
    data.pszName = L"Tarvimo";
    host.SendHostMessage(NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(&data));
    // Reset after docking, so that just the close below is counted.
    dockCloseNotifications = 0;
    host.ClosePane();
    EXPECT_EQ(dockCloseNotifications, 1);
    EXPECT_FALSE(host.PaneVisible());
    // The client's handle tells the host what to show; it is not registered again, and the count
    // stays at 1.
    host.SendHostMessage(NPPM_DMMSHOW, 0, reinterpret_cast<LPARAM>(client));
    EXPECT_TRUE(host.PaneVisible());
    EXPECT_EQ(host.Registrations(), 1);
    RemoveWindowSubclass(client, &CountDockClose, 1);
}

TEST_F(HostTest, EditorLogRecordsOutsideMessagesOnly) {
    StartHost();
    host.ClearLogs();
    host.Sci(View::Main, SCI_GETLENGTH); // the host's own: not recorded
    // Sent straight from this thread, so it is in the log before the other thread starts and must
    // be entry 0.
    SendMessageW(host.MainEditor(), SCI_STYLESETFORE, 50, 0x0000FF);
    std::thread other([&] { SendMessageW(host.MainEditor(), SCI_GETCURRENTPOS, 0, 0); });
    // The other thread's send is delivered while the host pumps.
    ASSERT_TRUE(host.PumpUntil([&] { return host.CountEditorMessages(View::Main) == 2; }, 5000));
    // SendMessageW in the other thread returns only after this thread has handled the message, so
    // a join before the pumping would wait forever.
    other.join();
    const auto& log = host.EditorMessages(View::Main);
    EXPECT_EQ(log[0].msg, SCI_STYLESETFORE);
    EXPECT_EQ(log[0].wParam, 50u);
    EXPECT_EQ(log[0].lParam, 0x0000FF);
    EXPECT_FALSE(log[0].fromOtherThread);
    EXPECT_EQ(log[1].msg, SCI_GETCURRENTPOS);
    EXPECT_TRUE(log[1].fromOtherThread);
    EXPECT_EQ(host.CountEditorMessages(View::Second), 0u);
}

TEST_F(HostTest, CaretMovesReachBeNotifiedAsUpdateUi) {
    StartHost(ThreeDocuments());
    host.ActivateDocument(pathA);
    // Lets update notifications still due from the activation pass before the logs are cleared.
    host.PumpFor(100);
    host.ClearLogs();
    host.GotoLine(View::Main, 1);
    // Scintilla sends SCN_UPDATEUI when it next updates its display, not inside the call that
    // moves the caret, so the test waits for it.
    ASSERT_TRUE(host.PumpUntil([&] { return host.UpdateUiSent(View::Main) > 0; }, 5000));
    bool forwarded = false;
    for (const NotificationRecord& r : host.Notifications()) {
        if (r.code == SCN_UPDATEUI && r.hwndFrom == host.MainEditor())
            forwarded = true;
    }
    EXPECT_TRUE(forwarded);
}

TEST_F(HostTest, NotificationsOfOtherControlsReachThePlugin) {
    StartHost();
    host.PumpFor(200);
    bool negative = false, hidden = false;
    for (const NotificationRecord& r : host.Notifications()) {
        // Common controls number their codes down from 0, so they are negative once read as
        // signed.
        if (static_cast<int>(r.code) < 0)
            negative = true;
        if (r.hwndFrom == host.HiddenEditor())
            hidden = true;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(hidden);
}

TEST_F(HostTest, SavesAPngOfTheWindow) {
    StartHost(ThreeDocuments());
    const std::filesystem::path png = Folder() / L"host.png";
    ASSERT_TRUE(host.SavePng(png.wstring()));
    std::ifstream in(png, std::ios::binary);
    // Enough for the 8-byte signature, the length and type of the first chunk, and the width and
    // height. The zeros make a missing file fail the signature check.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof(head));
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(std::equal(signature, signature + 8, head));
    // PNG stores the width big-endian at offset 16: bytes 0, 0, 5, 0 give 5 << 8 = 1280.
    const int width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    RECT rc{};
    GetClientRect(host.Window(), &rc);
    EXPECT_EQ(width, rc.right);
}

} // namespace
